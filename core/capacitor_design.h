#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/circuit_state.h"
#include "core/show_message.h"

namespace vantelio {

// The six design fields, in the order in which they are read.
enum class DesignField { Text1, Text2, Text3, Text4, Text5, Text6 };
inline constexpr std::size_t kDesignFieldCount = 6;

enum class DesignStatus {
    Done,
    InvalidField,       // empty, or characters outside the number characters
    OutOfRange,         // a value failed its range check
    BeyondDoubleRange,  // a value, or its conversion to SI units, left the range of doubles
    Unrepresentable,    // the designed capacitance is not a finite, positive, normal double
};

// Texts that a completed design writes: Label25 in the user's decimal separator, the five
// verification fields with a dot.
struct DesignTexts {
    std::string Label25;
    std::string Text7;   // E [V]
    std::string Text12;  // f [kHz]
    std::string Text8;   // D [%]
    std::string Text10;  // C [nF]
    std::string Text9;   // R [kohm]
};

struct DesignOutcome {
    DesignStatus status = DesignStatus::Done;
    DesignField field = DesignField::Text1;  // the failing field, when one failed
    DesignTexts texts;                       // filled only when status is Done
};

// Every text the design can show.
std::vector<std::string_view> DesignMessages();

// "Calcola C": validates the six texts (Text1..Text6), parses and range-checks them in order,
// storing E, D, f and R in the state before each check, and computes the capacitance in nF.
// Every failure shows its message and ends the design; on failure nothing is to be written.
DesignOutcome DesignCapacitor(CircuitState& state,
                              const std::array<std::string_view, kDesignFieldCount>& texts,
                              std::string_view decimalSeparator, const ShowMessageFn& showMessage);

}  // namespace vantelio
