/*
 * Gives a circuit's value in its field's unit; quantities that no circuit holds, such as
 * OnTimeShare, give 0.
 */
#include "core/fields/field_table.h"

namespace vantelio {

double FieldValueIn(const CircuitState& circuit, Quantity quantity) {
    const QuantityInfo& info = InfoOf(quantity);
    if (info.count != nullptr) {
        return static_cast<double>(circuit.*info.count);
    }
    return info.value != nullptr ? InFieldUnit(quantity, circuit.*info.value) : 0.0;
}

}  // namespace vantelio
