#pragma once

// One verification run as its simulation left it: the circuit values and counts it ran with,
// its time step and phase counts, the arrays of its last period, their extrema and the ranges
// of their blocks of samples. A completed run is shared as RunRecord, immutable: whatever shows,
// measures, exports or compares a run reads its record, never the fields the user is typing
// into, so that several runs can be held side by side.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fields/circuit_state.h"
#include "core/fields/field_ids.h"
#include "core/run/trace_ranges.h"
#include "core/run/zeroed_allocator.h"

namespace vantelio {

// How far a run's samples are from the exact output of its last period (core/exact/exact_deviation.h):
// the largest |Vo(j) - Vo_exact(j x Dt)| over samples j = 2..N, taken apart into the samples
// whose phase by index (the run's on-phase is samples 1 to OnCount) is their phase by time
// (on while j x Dt <= ton), where forward Euler's stepping error shows, and those beside the
// falling edge where the two differ; and the N of a run that stays under 1 % of E.
struct ExactDeviation {
    double volts = 0;                  // the largest of all
    double steppingVolts = 0;          // over the samples whose two phases agree
    double edgeVolts = 0;              // over those whose phase by index is the other side of the edge's
    std::int64_t edgeSample = 0;       // the worst of those; 0: none
    std::int64_t unwrittenSample = 0;  // the sample no step writes at a halfway N x D; 0: none
    // An N whose run, made and measured as this one, stays under 1 % of E: 0 where this run is
    // under already, or where none was found (adviceSearched says whether one was looked for).
    std::int32_t underOnePercent = 0;
    bool adviceSearched = false;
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
    // The texts of the verification fields the run was made from, in their order, so that the
    // same texts make it again (a project keeps them); empty for a run not made from the fields.
    std::array<std::string, kVerificationFieldCount> fieldTexts;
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
