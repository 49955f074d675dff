#pragma once

// One verification run as its simulation left it: the circuit values and counts it ran with,
// its time step and phase counts, the arrays of its last period, their extrema and the ranges
// of their blocks of samples. A completed run is shared as RunRecord, immutable: whatever shows,
// measures, exports or compares a run reads its record, never the fields the user is typing
// into, so that several runs can be held side by side.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/fields/circuit_state.h"
#include "core/run/trace_ranges.h"
#include "core/run/zeroed_allocator.h"

namespace vantelio {

// How far a run's samples are from the exact output of its last period (core/exact/exact_solution.h
// DeviationFromExact): the largest difference, and the N that keeps it under 1 % of E.
struct ExactDeviation {
    double volts = 0;
    std::int32_t underOnePercent = 0;  // 0: already under
};

// A run's array of samples: zero where nothing was written, without a pass to make it so.
using Samples = std::vector<double, ZeroedAllocator<double>>;

struct SimulatedRun : CircuitState {
    double Dt = 0.0;  // time step [s]
    // On-phase steps of a period and its first off-phase index; -1 where N x D gives none.
    std::int32_t OnCount = -1;
    std::int32_t OffStart = -1;
    // Indices 0 to N + 1 after a simulation.
    Samples Vi;
    Samples Vc;
    Samples Vo;

    // Over samples 1..N, written by a completed simulation (zero otherwise): the largest |Vi|
    // and |Vo| and the smallest Vo.
    double MaxVi = 0.0;
    double MaxVo = 0.0;
    double MinVo = 0.0;
    // The Vi and Vo ranges of each whole block of kExtremaBlock samples (N / 256 of them),
    // recorded by a completed simulation as it wrote them; empty otherwise.
    std::vector<TraceRanges> blockExtrema;
    // Found by the run's own thread once its simulation completed, so that no pass over the
    // samples waits on the interface; empty until then.
    std::optional<ExactDeviation> exactDeviation;
};

using RunRecord = std::shared_ptr<const SimulatedRun>;

// The memory of a run's three arrays of N + 2 doubles.
constexpr std::uint64_t ArraysBytes(std::uint64_t n) {
    return (n + 2) * 3 * sizeof(double);
}

// True when the arrays hold indices 1 to N.
inline bool CoversSamples(const SimulatedRun& run) {
    const auto needed = static_cast<std::size_t>(run.N) + 1;
    return run.N >= 1 && run.Vi.size() >= needed && run.Vc.size() >= needed && run.Vo.size() >= needed;
}

// True when blockExtrema describe the arrays of N samples (every completed run).
inline bool HasBlockExtrema(const SimulatedRun& run) {
    return CoversSamples(run) && run.blockExtrema.size() == static_cast<std::size_t>(run.N / kExtremaBlock);
}

}  // namespace vantelio
