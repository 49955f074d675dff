#pragma once

#include "core/circuit_state.h"

namespace vantelio {

// Extrema over samples 1 to N of the last simulation. Each returns false, leaving its value as
// it was, when the arrays do not cover indices 1 to N (only after a run that stopped early).
bool FindMaxAbsVi(CircuitState& state);  // MaxVi = largest |Vi|
bool FindMaxAbsVo(CircuitState& state);  // MaxVo = largest |Vo|
bool FindMinVo(CircuitState& state);     // MinVo = smallest Vo, signed

// Records the largest |Vi| and |Vo| of the arrays over samples 1 to N in state.arrayExtrema
// (nothing when the arrays do not cover them); MaxVi and MaxVo stay as they are.
void RecordArrayExtrema(CircuitState& state);
// FindMaxAbsVi and FindMaxAbsVo, taking the recorded value while N is the one it was recorded
// for, and scanning otherwise: the same values at a constant cost.
bool RecallMaxAbsVi(CircuitState& state);
bool RecallMaxAbsVo(CircuitState& state);

}  // namespace vantelio
