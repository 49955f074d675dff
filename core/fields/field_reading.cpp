/*
 * Sorts a parsed value into accepted, too large or out of range; finiteness is tested first
 * because a range without upper limit accepts +infinity.
 */
#include "core/fields/field_reading.h"

#include <cmath>

namespace vantelio {

ValueCheck CheckValue(MessageRow row, double value, bool accepted, const ShowMessageFn& showMessage) {
    if (!std::isfinite(value) && !(value < 0)) {
        showMessage(MessagesOf(row).tooLarge);
        return ValueCheck::BeyondDoubleRange;
    }
    if (!accepted) {
        showMessage(MessagesOf(row).rejected);
        return ValueCheck::OutOfRange;
    }
    return ValueCheck::Accepted;
}

}  // namespace vantelio
