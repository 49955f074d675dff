#include "core/run/measured_run.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/run/lane.h"
#include "core/run/stepping_rules.h"

namespace vantelio {
namespace {

// The last period's samples 1..N as the arrays would hold them after the run. Sample 1 is
// the copy of sample N that ends every period, so it is known last; the sample a halfway N x D
// skips stays zero.
struct LastPeriod {
    LastPeriod(const CircuitState& s, double percent) : n(s.N), edges(s.N, s.D, s.f, s.E, percent) {}

    // The output of step j, or the zero of the skipped sample, in index order from 2.
    [[gnu::always_inline]] void sample(std::int64_t j, double v) {
        if (j == n) {
            atN = v;
        }
        if (j < 2) {
            return;
        }
        maxAbs = std::max(maxAbs, std::fabs(v));
        // As the scan of the arrays keeps it: the last of equal smallest values.
        if (!anyMin || !(v > min)) {
            min = v;
            anyMin = true;
        }
        if (edges.wants(j)) {
            edges.add(j, v);
        }
    }
    // Whether the rise's search starts from sample 1.
    bool needsSampleOne() const { return edges.rise.wants(1); }
    void setSampleOne(double v) { edges.add(1, v); }

    double maxVo() const { return std::max(maxAbs, std::fabs(atN)); }
    double minVo() const { return !anyMin || atN < min ? atN : min; }

    std::int64_t n;
    EdgeScan edges;
    double atN = 0.0;  // sample N, and so sample 1; zero where no step writes it
    double maxAbs = 0.0;
    double min = 0.0;
    bool anyMin = false;
};

struct Constants {
    Lane dt;
    Lane timeConstant;
    Lane outputScale;
    double amplitude;
    double timeConstantValue;
    double dutyCycle;
    std::int32_t n;
    std::int32_t ni;
    bool steadyStateStop;
    std::uint64_t maxSteps;
    RunControl* control;
};

// Steps first to last from Vc = cur, which ends as the last one's Vc; before ends as the Vc the
// last step started from.
template <Phase kPhase, bool kTrack>
[[gnu::always_inline]] inline PhaseEnd Steps(const Constants& k, Lane charge, std::int32_t first,
                                             std::int32_t last, Lane& cur, Lane& before, LastPeriod* track) {
    for (std::int32_t j = first; j <= last; ++j) {
        const Lane discharge = (k.dt * cur) / k.timeConstant;
        const Lane next = kPhase == Phase::On ? (charge + cur) - discharge : cur - discharge;
        const double nextValue = next.value();
        const double out = (((next - cur) * k.outputScale) / k.dt).value();
        if ((nextValue - nextValue) + (out - out) != 0) [[unlikely]] {
            if (!Finite(nextValue)) {
                return {SimulationStatus::NonFiniteVc, j + 1};
            }
            return {SimulationStatus::NonFiniteVo, j};
        }
        if constexpr (kTrack) {
            track->sample(j, out);
        }
        before = cur;
        cur = next;
    }
    return {SimulationStatus::Completed, 0};
}

template <Phase kPhase, bool kTrack>
[[gnu::always_inline]] inline PhaseEnd RunPhase(const Constants& k, double charge, std::int32_t first,
                                                std::int32_t last, Lane& cur, Lane& before,
                                                std::uint64_t stepsBefore, LastPeriod* track) {
    // An infinite time constant fails the first step, whatever Vc is.
    if (!Finite(k.timeConstantValue) && first <= last) {
        return {SimulationStatus::NonFiniteVc, first + 1};
    }
    for (std::int32_t from = first; from <= last;) {
        const std::int32_t to = BlockEnd(from, last);
        const PhaseEnd end = Steps<kPhase, kTrack>(k, Lane(charge), from, to, cur, before, track);
        if (end.status != SimulationStatus::Completed) {
            return end;
        }
        if (to < last && StopRequested(k.control, stepsBefore + static_cast<std::uint64_t>(to))) {
            return {SimulationStatus::Cancelled, 0};
        }
        from = to + 1;
    }
    return {SimulationStatus::Completed, 0};
}

struct PeriodEnd {
    PhaseEnd end{SimulationStatus::Completed, 0};
    bool inOffPhase = false;
    double nextStart = 0;  // Vc(1) of the next period: Vc(N), which the period's end copies
};

// One period from Vc(1) = start. The arrays' Vc(onCount) starts the off-phase (index 0, zero,
// where there is no on-phase), and Vc(N) the next period: the Vc step N starts from, or where no
// step has index N (a halfway N x D skips it), the one the last on-step leaves there.
template <bool kTrack>
[[gnu::always_inline]] inline PeriodEnd OnePeriod(const Constants& k, const PeriodCounts& counts,
                                                  double start, std::uint64_t stepsBefore,
                                                  LastPeriod* track) {
    PeriodEnd period;
    Lane cur(start);
    Lane before(start);
    double offFrom = 0.0;
    if (counts.onCount >= 1) {
        const double charge = (k.dt.value() * k.amplitude) / k.timeConstantValue;
        period.end =
            RunPhase<Phase::On, kTrack>(k, charge, 1, counts.onCount, cur, before, stepsBefore, track);
        if (period.end.status != SimulationStatus::Completed) {
            return period;
        }
        offFrom = before.value();
    }
    period.nextStart = counts.onCount == k.n ? before.value() : cur.value();
    if constexpr (kTrack) {
        if (counts.offStart == counts.onCount + 2) {
            track->sample(counts.onCount + 1, 0.0);
        }
    }
    if (counts.offStart <= k.n) {
        cur = Lane(offFrom);
        before = cur;
        period.end =
            RunPhase<Phase::Off, kTrack>(k, 0.0, counts.offStart, k.n, cur, before, stepsBefore, track);
        period.inOffPhase = true;
        if (period.end.status != SimulationStatus::Completed) {
            return period;
        }
        period.nextStart = before.value();
    }
    return period;
}

SimulationOutcome Failed(const SimulationOutcome& base, const PeriodEnd& period, std::int32_t i) {
    if (!period.inOffPhase) {
        return Fail(base, period.end.status, i, period.end.index);
    }
    if (period.end.status == SimulationStatus::Cancelled) {
        return Fail(base, period.end.status, i);
    }
    return FailInOffPhase(base, period.end.status, i, period.end.index);
}

// The period that starts from start, measured. The rise's search starts from sample 1, the copy
// of sample N, only where the period has no on-phase (OffStart = 1): its off-phase then starts
// from index 0, zero, and every output is zero.
[[gnu::always_inline]] inline PeriodEnd MeasuredPeriod(const Constants& k, const PeriodCounts& counts,
                                                       double start, std::uint64_t stepsBefore,
                                                       LastPeriod& track) {
    if (track.needsSampleOne()) {
        track.setSampleOne(0.0);
    }
    return OnePeriod<true>(k, counts, start, stepsBefore, &track);
}

[[gnu::always_inline]] inline SimulationOutcome RunPeriods(const Constants& k, const SimulationOutcome& base,
                                                           LastPeriod& track) {
    SimulationOutcome outcome = base;
    double start = 0.0;  // Vc(1): zero in new arrays
    double previousStart = 0.0;
    for (std::int64_t period = 1; period <= k.ni; ++period) {
        const auto i = static_cast<std::int32_t>(period);
        const PeriodCounts counts = CountsOfPeriod(k.n, k.dutyCycle);
        if (k.steadyStateStop && i > 1 &&
            std::bit_cast<std::uint64_t>(start) == std::bit_cast<std::uint64_t>(previousStart)) {
            // The arrays would hold the period before, which started from the same Vc(1).
            const std::uint64_t stepsBefore =
                static_cast<std::uint64_t>(period - 2) * static_cast<std::uint64_t>(k.n);
            const PeriodEnd again = MeasuredPeriod(k, counts, start, stepsBefore, track);
            if (again.end.status != SimulationStatus::Completed) {
                return Failed(base, again, i);
            }
            break;
        }
        previousStart = start;
        if (k.maxSteps != 0 &&
            static_cast<std::uint64_t>(period) * static_cast<std::uint64_t>(k.n) > k.maxSteps) {
            SimulationOutcome limited = Fail(base, SimulationStatus::WorkLimitExceeded, i);
            limited.periodsRun = i - 1;
            return limited;
        }
        const std::uint64_t stepsBefore =
            static_cast<std::uint64_t>(period - 1) * static_cast<std::uint64_t>(k.n);
        if (StopRequested(k.control, stepsBefore)) {
            SimulationOutcome cancelled = Fail(base, SimulationStatus::Cancelled, i);
            cancelled.periodsRun = i - 1;
            return cancelled;
        }
        outcome.periodsRun = i;
        if (counts.failure) {
            return Fail(base, *counts.failure, i);
        }
        const PeriodEnd end = period == k.ni ? MeasuredPeriod(k, counts, start, stepsBefore, track)
                                             : OnePeriod<false>(k, counts, start, stepsBefore, nullptr);
        if (end.end.status != SimulationStatus::Completed) {
            return Failed(base, end, i);
        }
        start = end.nextStart;
    }
    return outcome;
}

SimulationOutcome RunPeriodsBaseline(const Constants& k, const SimulationOutcome& base, LastPeriod& track) {
    return RunPeriods(k, base, track);
}

#if VANTELIO_VEX_KERNEL
// As the loop that writes the arrays: the VEX encoding, the same operations.
__attribute__((target("avx"))) SimulationOutcome RunPeriodsVex(const Constants& k,
                                                               const SimulationOutcome& base,
                                                               LastPeriod& track) {
    return RunPeriods(k, base, track);
}
#endif

}  // namespace

MeasuredRun SimulateMeasured(const CircuitState& s, double percent, const SimulationOptions& options) {
    MeasuredRun measured;
    const RunStart start = StartOfRun(s, options, 0);
    if (start.refusal) {
        measured.outcome = Fail(start.base, *start.refusal);
        return measured;
    }
    const Constants k{Lane(start.dt),
                      Lane(start.timeConstant),
                      Lane(s.C * s.R),
                      s.E,
                      start.timeConstant,
                      s.D,
                      s.N,
                      s.NI,
                      options.steadyStateStop,
                      options.maxSteps,
                      options.control};
    LastPeriod track(s, percent);
#if VANTELIO_VEX_KERNEL
    measured.outcome = options.kernel != SimulationKernel::Baseline && VexKernelAvailable()
                           ? RunPeriodsVex(k, start.base, track)
                           : RunPeriodsBaseline(k, start.base, track);
#else
    measured.outcome = RunPeriodsBaseline(k, start.base, track);
#endif
    if (measured.outcome.status != SimulationStatus::Completed) {
        return measured;
    }
    if (measured.outcome.periodsRun == 0) {
        // No period ran: every sample is zero.
        if (track.needsSampleOne()) {
            track.setSampleOne(0.0);
        }
        for (std::int64_t j = 2; j <= s.N && track.edges.fall.wants(j); ++j) {
            track.edges.add(j, 0.0);
        }
        for (std::int64_t j = track.edges.riseFirst; j <= s.N && track.edges.rise.wants(j); ++j) {
            track.edges.add(j, 0.0);
        }
        measured.edges = track.edges.times();
        return measured;
    }
    measured.edges = track.edges.times();
    measured.maxVo = track.maxVo();
    measured.minVo = track.minVo();
    return measured;
}

}  // namespace vantelio
