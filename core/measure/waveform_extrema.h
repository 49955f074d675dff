#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/run/simulated_run.h"

namespace vantelio {

// The scans of the extrema over samples 1 to N of a run's arrays. Each returns false, leaving its
// value as it was, when the arrays do not cover indices 1 to N (only after a run that stopped
// early). A completed simulation records the same values as it goes (RecordExtremaFromBlocks);
// the scans are what those records are checked against.
bool FindMaxAbsVi(SimulatedRun& run);  // MaxVi = largest |Vi|
bool FindMaxAbsVo(SimulatedRun& run);  // MaxVo = largest |Vo|
bool FindMinVo(SimulatedRun& run);     // MinVo = smallest Vo, signed

// MaxVi, MaxVo and MinVo from run.blockExtrema and the samples after the last whole block, the
// values the scans give, once the blocks that hold the given indices (1..N; others are ignored)
// have been made again from the arrays: for a simulation that recorded the blocks as it wrote
// the arrays and then wrote those indices again, or never wrote them. Nothing changes when the
// blocks do not describe the arrays.
void RecordExtremaFromBlocks(SimulatedRun& run, std::initializer_list<std::int64_t> rewritten);

}  // namespace vantelio
