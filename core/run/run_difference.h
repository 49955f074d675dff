#pragma once

// How one run's circuit differs from another's, as a legend names a reference trace: each value
// that differs, in the unit and the order of the verification fields, with as many digits as
// tell the two apart ("C = 4,34E-01 nF; Rs = 0,05 kohm").

#include <string>
#include <string_view>

#include "core/fields/circuit_state.h"

namespace vantelio {

// "stesso circuito" where no value differs.
std::string DifferenceText(const CircuitState& reference, const CircuitState& shown,
                           std::string_view decimalSeparator);

inline constexpr std::string_view kSameCircuitText = "stesso circuito";

// A circuit's values as a window or a file names the circuit it belongs to, in the fields' units
// and order, each in its field's usual form, without the displayed periods NP and without the
// field named by leaveOut (its name, "C"; empty: none): "E = 10,00 V; D = 50,00 %; ...".
std::string CircuitText(const CircuitState& circuit, std::string_view decimalSeparator,
                        std::string_view leaveOut = {});

}  // namespace vantelio
