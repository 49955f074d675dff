#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "core/circuit_state.h"

namespace vantelio {

// Extrema over samples 1 to N of the last simulation. Each returns false, leaving its value as
// it was, when the arrays do not cover indices 1 to N (only after a run that stopped early).
bool FindMaxAbsVi(CircuitState& state);  // MaxVi = largest |Vi|
bool FindMaxAbsVo(CircuitState& state);  // MaxVo = largest |Vo|
bool FindMinVo(CircuitState& state);     // MinVo = smallest Vo, signed

// Records the largest |Vi| and |Vo| and the smallest Vo of the arrays over samples 1 to N in
// state.arrayExtrema (nothing when the arrays do not cover them); MaxVi, MaxVo and MinVo stay
// as they are.
void RecordArrayExtrema(CircuitState& state);
// The same values from state.blockExtrema and the samples after the last whole block, once
// the blocks that hold the given indices (1..N; others are ignored) have been made again from
// the arrays: for a simulation that recorded the blocks as it wrote the arrays and then wrote
// those indices again, or never wrote them.
void RecordArrayExtremaFromBlocks(CircuitState& state, std::initializer_list<std::int64_t> rewritten);
// The values FindMaxAbsVi and FindMaxAbsVo would store, without storing them: the recorded one
// while N is the one it was recorded for, a scan otherwise, nothing when the arrays do not
// cover samples 1 to N. The same values at a constant cost.
std::optional<double> RecalledMaxAbsVi(const CircuitState& state);
std::optional<double> RecalledMaxAbsVo(const CircuitState& state);

}  // namespace vantelio
