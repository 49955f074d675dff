#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/fields/circuit_state.h"
#include "core/fields/field_table.h"
#include "core/text/show_message.h"

namespace vantelio {

enum class DesignStatus {
    Done,
    InvalidField,       // empty, or characters outside the number characters
    OutOfRange,         // a value failed its range check
    BeyondDoubleRange,  // a value, or its conversion to SI units, left the range of doubles
    Unrepresentable,    // the designed capacitance is not a finite, positive, normal double
};

// Texts that a completed design writes: the capacitance in the user's decimal separator for the
// result label, and the five values for the verification fields with a dot.
struct DesignTexts {
    std::string capacitanceResult;  // C [nF], for the result label
    std::string amplitude;          // E [V]
    std::string frequency;          // f [kHz]
    std::string dutyCycle;          // D [%]
    std::string capacitance;        // C [nF]
    std::string resistance;         // R [kohm]
};

struct DesignOutcome {
    DesignStatus status = DesignStatus::Done;
    DesignField field = DesignField::Amplitude;  // the failing field, when one failed
    DesignTexts texts;                           // filled only when status is Done
};

// "Calcola C": validates the six texts (in DesignField order), parses and range-checks them in
// order, storing E, D, f and R in the state before each check, and computes the capacitance in
// nF. A failure shows its message and ends the design; nothing is then to be written.
DesignOutcome DesignCapacitor(CircuitState& state,
                              const std::array<std::string_view, kDesignFieldCount>& texts,
                              std::string_view decimalSeparator, const ShowMessageFn& showMessage);

}  // namespace vantelio
