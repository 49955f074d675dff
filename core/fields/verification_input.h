#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "core/fields/circuit_state.h"
#include "core/fields/field_table.h"
#include "core/text/show_message.h"

namespace vantelio {

enum class VerificationStatus {
    Accepted,
    InvalidField,       // empty, or characters outside the number characters
    OutOfRange,         // E, D, f, C, R or Rs failed its range check
    BeyondDoubleRange,  // a value, or its conversion to SI units, left the range of doubles
    CountOutOfRange,    // N, NP or NI outside what a run can use
};

struct VerificationOutcome {
    VerificationStatus status = VerificationStatus::Accepted;
    VerificationField field = VerificationField::Amplitude;  // the failing field, when one failed
};

// Called at the moment a field's text turns black.
using TurnBlackFn = std::function<void(VerificationField field)>;

// The checks of "Grafici": validates the nine texts (in VerificationField order), then
// parses and checks E, D, f, C, R, Rs, storing each in the state before its check, then rounds
// the counts N, NP, NI (halves to even). Shows the message of the first failure.
VerificationOutcome ReadVerificationFields(CircuitState& state,
                                           const std::array<std::string_view, kVerificationFieldCount>& texts,
                                           const ShowMessageFn& showMessage, const TurnBlackFn& turnBlack);

}  // namespace vantelio
