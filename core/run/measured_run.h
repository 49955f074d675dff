#pragma once

// A run measured as it steps, with no arrays: what a point of the design curve keeps of a run.
// The steps are those of SimulatePeriods (core/run/transient_simulation.h), the same operations
// in the same order, with the same checks, stops and failures and the same steady-state stop;
// of the last period it keeps only the fall and rise at a level (core/measure/edge_measurement.h)
// and the largest |Vo| and smallest Vo over samples 1..N, as the run's arrays and extrema would
// give them, bit for bit. Its memory does not grow with N: a run whose arrays would not fit the
// memory is measured all the same.

#include "core/fields/circuit_state.h"
#include "core/measure/edge_measurement.h"
#include "core/run/transient_simulation.h"

namespace vantelio {

struct MeasuredRun {
    SimulationOutcome outcome;  // bytesAllowed is 0: no arrays were asked for
    EdgeTimes edges;            // at percent of E, over the last period
    double maxVo = 0;           // as SimulatedRun::MaxVo and MinVo, where the run completed
    double minVo = 0;
};

// options as SimulatePeriods takes them, memoryLimitBytes aside.
MeasuredRun SimulateMeasured(const CircuitState& circuit, double percent,
                             const SimulationOptions& options = {});

}  // namespace vantelio
