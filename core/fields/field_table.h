#pragma once

// The one table of the fields. A row per quantity that a field holds: its name and unit as the
// program writes them, the factor from the field's number to the value a circuit holds (SI
// units), the limits of that value and the words a message uses for them, and the messages of
// the field. The readers of both blocks, the caption, the legend's differences, the design
// curve and the exact figures all read it, so that a unit is written once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "core/fields/circuit_state.h"
#include "core/fields/count_limits.h"
#include "core/fields/field_ids.h"
#include "core/text/messages.h"

namespace vantelio {

enum class Quantity {
    Amplitude,
    DutyCycle,
    Frequency,
    Resistance,
    SourceResistance,
    Capacitance,
    SampleCount,
    DisplayedPeriods,
    SimulatedPeriods,
    OnTimeShare,   // the share of ton of the design's goal
    LevelPercent,  // the level of the design's goal, in % of E
};

// Where a value may lie: above low (or at it, when included), below high (or at it). A NaN lies
// nowhere.
struct Limits {
    double low = 0;
    bool lowIncluded = false;
    double high = std::numeric_limits<double>::infinity();
    bool highIncluded = true;

    constexpr bool Accepts(double value) const {
        return (lowIncluded ? value >= low : value > low) && (highIncluded ? value <= high : value < high);
    }
};

struct QuantityInfo {
    Quantity quantity;
    const char* name;  // "E", "C", "N"
    const char* unit;  // "V", "nF", "kohm", "kHz", "%"; empty for a count
    // The value a circuit holds is the field's number times this factor; a count's is 1.
    double factor;
    double CircuitState::*value;        // where a circuit holds it; null for a count and the goal
    std::int32_t CircuitState::*count;  // where a circuit holds a count; null otherwise
    Limits limits;                      // of the value a circuit holds (after the factor)
    const char* limitsText;             // "deve essere maggiore di zero", as a message says the limits
    bool scientific;                    // written as "0.00E+00" first, as the designed capacitance is
};

namespace field_table_detail {
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr Limits kAboveZero{0, false, kInf, true};
inline constexpr Limits kZeroOrAbove{0, true, kInf, true};
constexpr Limits Counts(std::int32_t low, std::int32_t high) {
    return {static_cast<double>(low), true, static_cast<double>(high), true};
}
}  // namespace field_table_detail

// Indexed by Quantity.
inline constexpr std::array<QuantityInfo, 11> kQuantities{{
    {Quantity::Amplitude, "E", "V", 1, &CircuitState::E, nullptr, field_table_detail::kAboveZero,
     "deve essere maggiore di zero", false},
    {Quantity::DutyCycle,
     "D",
     "%",
     0.01,
     &CircuitState::D,
     nullptr,
     {0, false, 1, false},
     "deve essere compreso tra 0 e 100, estremi esclusi",
     false},
    {Quantity::Frequency, "f", "kHz", 1000, &CircuitState::f, nullptr, field_table_detail::kAboveZero,
     "deve essere maggiore di zero", false},
    {Quantity::Resistance, "R", "kohm", 1000, &CircuitState::R, nullptr, field_table_detail::kAboveZero,
     "deve essere maggiore di zero", false},
    {Quantity::SourceResistance, "Rs", "kohm", 1000, &CircuitState::Rs, nullptr,
     field_table_detail::kZeroOrAbove, "deve essere maggiore o uguale a zero", false},
    {Quantity::Capacitance, "C", "nF", 1e-9, &CircuitState::C, nullptr, field_table_detail::kAboveZero,
     "deve essere maggiore di zero", true},
    {Quantity::SampleCount, "N", "", 1, nullptr, &CircuitState::N,
     field_table_detail::Counts(kMinSampleCount, kMaxSampleCount),
     "deve essere un numero intero da 1 a 2147483646", false},
    {Quantity::DisplayedPeriods, "NP", "", 1, nullptr, &CircuitState::NP,
     field_table_detail::Counts(kMinDisplayedPeriods, kMaxDisplayedPeriods), "deve essere un numero intero",
     false},
    {Quantity::SimulatedPeriods, "NI", "", 1, nullptr, &CircuitState::NI,
     field_table_detail::Counts(kMinSimulatedPeriods, kMaxSimulatedPeriods),
     "deve essere un numero intero da 1 a 2147483647", false},
    {Quantity::OnTimeShare, "% di ton", "%", 0.01, nullptr, nullptr, field_table_detail::kAboveZero,
     "deve essere maggiore di zero", false},
    {Quantity::LevelPercent,
     "% di E",
     "%",
     1,
     nullptr,
     nullptr,
     {0, false, 100, false},
     "deve essere compreso tra 0 e 100, estremi esclusi",
     false},
}};

constexpr const QuantityInfo& InfoOf(Quantity quantity) {
    return kQuantities[static_cast<std::size_t>(quantity)];
}

// A field: the quantity it holds and the row of its messages.
struct FieldRow {
    Quantity quantity;
    MessageRow messages;
};

// Indexed by VerificationField.
inline constexpr std::array<FieldRow, kVerificationFieldCount> kVerificationFields{{
    {Quantity::Amplitude, MessageRow::Amplitude},
    {Quantity::DutyCycle, MessageRow::DutyCycle},
    {Quantity::Frequency, MessageRow::Frequency},
    {Quantity::Resistance, MessageRow::Resistance},
    {Quantity::SourceResistance, MessageRow::SourceResistance},
    {Quantity::Capacitance, MessageRow::Capacitance},
    {Quantity::SampleCount, MessageRow::SampleCount},
    {Quantity::DisplayedPeriods, MessageRow::DisplayedPeriods},
    {Quantity::SimulatedPeriods, MessageRow::SimulatedPeriods},
}};

// Indexed by DesignField.
inline constexpr std::array<FieldRow, kDesignFieldCount> kDesignFields{{
    {Quantity::Amplitude, MessageRow::Amplitude},
    {Quantity::DutyCycle, MessageRow::DesignDutyCycle},
    {Quantity::Frequency, MessageRow::Frequency},
    {Quantity::OnTimeShare, MessageRow::OnTimeShare},
    {Quantity::LevelPercent, MessageRow::LevelPercent},
    {Quantity::Resistance, MessageRow::DesignResistance},
}};

// The message rows of a block's fields, in the fields' order, as the field checks take them.
template <std::size_t Count>
constexpr std::array<MessageRow, Count> MessageRowsOf(const std::array<FieldRow, Count>& fields) {
    std::array<MessageRow, Count> rows{};
    for (std::size_t k = 0; k < Count; ++k) {
        rows[k] = fields[k].messages;
    }
    return rows;
}

constexpr const FieldRow& RowOf(VerificationField field) {
    return kVerificationFields[static_cast<std::size_t>(field)];
}
constexpr const FieldRow& RowOf(DesignField field) {
    return kDesignFields[static_cast<std::size_t>(field)];
}
constexpr const QuantityInfo& InfoOf(VerificationField field) {
    return InfoOf(RowOf(field).quantity);
}

// The value of a field's number, as a circuit holds it (the number times the factor), and a
// circuit's value back in the field's unit (divided by it).
constexpr double ValueOfNumber(Quantity quantity, double number) {
    return number * InfoOf(quantity).factor;
}
constexpr double InFieldUnit(Quantity quantity, double value) {
    return value / InfoOf(quantity).factor;
}

// A circuit's value of a quantity in its field's unit: a count as it is.
double FieldValueIn(const CircuitState& circuit, Quantity quantity);

}  // namespace vantelio
