#pragma once

// How far a run's last period is from the exact solution (core/exact/exact_solution.h), sample
// by sample against the closed form at j x Dt, and the N to run for a deviation under 1 % of E.
//
// The largest deviation sits beside the edges. Forward Euler's stepping error there shrinks as
// N grows. The edge's place does not: the run's on-phase is samples 1 to OnCount (N x D
// rounded), the exact one lasts while j x Dt <= ton, and where N x D rounds up, sample OnCount
// is on by index and off by time, a whole jump away from the exact output. At a halfway
// N x D with an even integer part one sample of the period is written by neither phase and
// stays 0 V. The figure names these apart from the stepping error, and the N it advises is one
// whose run, made and measured the same way, is under 1 % of E.

#include <cstdint>

#include "core/exact/exact_solution.h"
#include "core/run/simulated_run.h"
#include "core/run/transient_simulation.h"

namespace vantelio {

// The deviation of a run's last period, range of samples by range: the ranges may come in any
// order (and from another thread than the run's, once the run has written them). Within a phase
// the exact output is geometric in j; it is taken from the closed form at every anchor, the
// samples 2 + k x kAnchorSpacing and the first of each phase, and by products in between, so
// that ranges that start at anchors give the figure of a single pass, bit for bit.
class DeviationScan {
  public:
    static constexpr std::int64_t kAnchorSpacing = 8192;
    // The last sample before an anchor, at or before written: where a range may end for the
    // next to start at an anchor.
    static std::int64_t anchoredEnd(std::int64_t written);

    // The run's circuit, N, NI and Dt; its arrays are not read here.
    explicit DeviationScan(const SimulatedRun& run);
    // Samples first to last of vo (within 2 to N); no sample twice, first 2 or an anchor.
    void scan(const double* vo, std::int64_t first, std::int64_t last);
    ExactDeviation result() const { return m_result; }

  private:
    // Samples first to last, all on the same side of the edge by time, into largest; with where,
    // one by one (the few beside the edge), their place too.
    void scanByTime(const double* vo, std::int64_t first, std::int64_t last, double& largest,
                    std::int64_t* where) const;

    ExactSolution m_exact;
    double m_dt;
    double m_ratio;  // the exact output's factor from one sample to the next within a phase
    std::int64_t m_n;
    std::int64_t m_onCount;
    std::int64_t m_offStart;
    std::int64_t m_lastOnByTime;  // the last sample with j x Dt <= ton
    ExactDeviation m_result;
};

// The whole deviation of a completed run, without advice.
ExactDeviation DeviationFromExact(const SimulatedRun& run);

// The deviation of a completed run with, where it is not under 1 % of E, an N whose run is: each
// N tried is run through SimulatePeriods with the run's circuit and periods (as many of them as
// the transient needs to die out, where that is fewer) and measured by DeviationFromExact, and
// named only once it is under. An N whose N x D is halfway between two integers is never tried.
// options: the run's own (its memory, its stop request, which ends the search without advice).
ExactDeviation DeviationWithAdvice(const SimulatedRun& run, ExactDeviation deviation,
                                   const SimulationOptions& options);

}  // namespace vantelio
