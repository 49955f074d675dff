/*
 * Turns the threshold text into a percentage, checking its characters before parsing and its range
 * afterwards.
 */
#include "core/fields/threshold_input.h"

#include "core/fields/field_validation.h"
#include "core/text/messages.h"
#include "core/text/number_text.h"

namespace vantelio {

std::optional<double> ReadThreshold(std::string_view text, const ShowMessageFn& showMessage) {
    const FieldMessages& m = MessagesOf(MessageRow::Threshold);
    if (ValidateField(text, m.empty, m.invalid, m.tooLong, showMessage) == 1) {
        return std::nullopt;
    }
    const double p = ParseNumber(text);
    // Negating the accepted range also refuses a NaN, for which both comparisons are false.
    if (!(p > 0 && p < 100)) {
        showMessage(m.rejected);
        return std::nullopt;
    }
    return p;
}

}  // namespace vantelio
