#pragma once

// How one run's circuit differs from another's, as a legend names a reference trace: each value
// that differs, in the unit and the order of the verification fields, with as many digits as
// tell the two apart ("C = 4,34E-01 nF; Rs = 0,05 kohm").

#include <string>
#include <string_view>

#include "core/circuit_state.h"

namespace vantelio {

// "stesso circuito" where no value differs.
std::string DifferenceText(const CircuitState& reference, const CircuitState& shown,
                           std::string_view decimalSeparator);

inline constexpr std::string_view kSameCircuitText = "stesso circuito";

}  // namespace vantelio
