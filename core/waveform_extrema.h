#pragma once

#include "core/circuit_state.h"

namespace vantelio {

// Extrema over samples 1 to N of the last simulation. Each returns false, leaving its value as
// it was, when the arrays do not cover indices 1 to N (only after a run that stopped early).
bool FindMaxAbsVi(CircuitState& state);  // MaxVi = largest |Vi|
bool FindMaxAbsVo(CircuitState& state);  // MaxVo = largest |Vo|
bool FindMinVo(CircuitState& state);     // MinVo = smallest Vo, signed

}  // namespace vantelio
