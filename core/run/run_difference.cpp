#include "core/run/run_difference.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "core/fields/field_table.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

// A circuit value as its verification field shows it, in the order of the legend.
struct FieldValue {
    Quantity quantity;
    const char* name;
    std::string unit;  // with its leading space; empty for counts
    bool count;
    bool scientific;  // shown as "0.00E+00" first, as the designed capacitance is
    double inFieldUnit(const CircuitState& circuit) const { return FieldValueIn(circuit, quantity); }
};

FieldValue ValueOf(Quantity quantity) {
    const QuantityInfo& info = InfoOf(quantity);
    return {quantity, info.name, *info.unit != '\0' ? " " + std::string(info.unit) : std::string(),
            info.count != nullptr, info.scientific};
}

const std::array<FieldValue, 9> kValues{
    ValueOf(Quantity::Amplitude),   ValueOf(Quantity::DutyCycle),        ValueOf(Quantity::Frequency),
    ValueOf(Quantity::Resistance),  ValueOf(Quantity::Capacitance),      ValueOf(Quantity::SourceResistance),
    ValueOf(Quantity::SampleCount), ValueOf(Quantity::DisplayedPeriods), ValueOf(Quantity::SimulatedPeriods),
};

// The field's usual form of a value: "0.00" or, for very small or large values and the
// capacitance, "0.00E+00".
NumberPattern UsualPattern(const FieldValue& field, double value) {
    const double size = std::fabs(value);
    const bool fixed = !field.scientific && (size == 0 || size >= 0.01) && size < 1e6;
    return fixed ? NumberPattern::Fixed2 : NumberPattern::Scientific2;
}

std::string UsualText(const FieldValue& field, double value, std::string_view separator) {
    return field.count ? std::to_string(static_cast<std::int64_t>(value))
                       : FormatNumber(value, UsualPattern(field, value), separator);
}

// The texts of the two values in the first form, of those that grow in digits, that tells them
// apart: the field's usual one, "0.000E+00", then the fewest significant digits that do.
std::array<std::string, 2> Distinguished(const FieldValue& field, double reference, double shown,
                                         std::string_view separator) {
    if (field.count) {
        return {std::to_string(static_cast<std::int64_t>(reference)),
                std::to_string(static_cast<std::int64_t>(shown))};
    }
    const NumberPattern first = UsualPattern(field, reference);
    for (const NumberPattern pattern : {first, NumberPattern::Scientific3}) {
        std::array<std::string, 2> texts{FormatNumber(reference, pattern, separator),
                                         FormatNumber(shown, pattern, separator)};
        if (texts[0] != texts[1]) {
            return texts;
        }
    }
    for (int digits = 5; digits < 17; ++digits) {
        std::array<std::string, 2> texts{FormatDigits(reference, Digits::Significant, digits, separator),
                                         FormatDigits(shown, Digits::Significant, digits, separator)};
        if (texts[0] != texts[1]) {
            return texts;
        }
    }
    return {FormatDigits(reference, Digits::Significant, 17, separator),
            FormatDigits(shown, Digits::Significant, 17, separator)};
}

}  // namespace

std::string CircuitText(const CircuitState& circuit, std::string_view separator, std::string_view leaveOut) {
    std::string text;
    for (const FieldValue& field : kValues) {
        if (std::string_view(field.name) == "NP" || std::string_view(field.name) == leaveOut) {
            continue;
        }
        text += (text.empty() ? "" : "; ") + std::string(field.name) + " = " +
                UsualText(field, field.inFieldUnit(circuit), separator) + field.unit;
    }
    return text;
}

std::string DifferenceText(const CircuitState& reference, const CircuitState& shown,
                           std::string_view separator) {
    std::string text;
    for (const FieldValue& field : kValues) {
        const double a = field.inFieldUnit(reference);
        const double b = field.inFieldUnit(shown);
        // The same bits are the same value; NaN does not occur in a run's values.
        if (a == b && std::signbit(a) == std::signbit(b)) {
            continue;
        }
        const std::array<std::string, 2> texts = Distinguished(field, a, b, separator);
        text += (text.empty() ? "" : "; ") + std::string(field.name) + " = " + texts[0] + field.unit;
    }
    return text.empty() ? std::string(kSameCircuitText) : text;
}

}  // namespace vantelio
