#include "core/run/transient_simulation.h"

#include "core/measure/sample_extrema.h"
#include "core/run/page_prefault.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <new>
#include <optional>

#include "core/measure/waveform_extrema.h"
#include "core/run/available_memory.h"
#include "core/run/lane.h"
#include "core/run/stepping_rules.h"
#include "core/run/trace_ranges.h"

namespace vantelio {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Helpers that fault in new arrays ahead of the loop: more of them contend for the same
// page tables.
constexpr unsigned kPrefaultHelpers = 4;

void Release(Samples& v) {
    Samples().swap(v);
}

void ReleaseAll(SimulatedRun& s) {
    Release(s.Vc);
    Release(s.Vo);
    Release(s.Vi);
    std::vector<TraceRanges>().swap(s.blockExtrema);
}

// What every period reads: the arrays and the constants of the run.
struct PeriodInputs {
    double* vi;
    double* vc;
    double* vo;
    double amplitude;  // E
    double dt;
    double dutyCycle;     // D
    double timeConstant;  // (Rs + R) x C
    double outputScale;   // C x R
    std::int32_t n;
    std::int32_t ni;
    bool steadyStateStop;
    std::uint64_t maxSteps;
    RunControl* control;
    TraceRanges* blocks;  // the ranges of the whole blocks of kExtremaBlock samples
    std::int64_t wholeBlocks;
};

// The last index of a run of steps from index from to index to at the latest that lies in one
// block of extrema.
[[gnu::always_inline]] inline std::int32_t SegmentEnd(std::int32_t from, std::int32_t to) {
    const std::int64_t blockLast = ((std::int64_t{from} - 1) / kExtremaBlock + 1) * kExtremaBlock;
    return static_cast<std::int32_t>(std::min<std::int64_t>(blockLast, to));
}

// Records the ranges of Vi (vi throughout) and Vo (lo to hi) over the steps from index first
// on, which lie in one block of extrema: they make the block's ranges when they start it, and
// widen those of its earlier steps otherwise. The last block, when partial, has none.
[[gnu::always_inline]] inline void RecordSegment(const PeriodInputs& p, std::int32_t first, double vi,
                                                 double lo, double hi) {
    const std::int64_t block = (std::int64_t{first} - 1) / kExtremaBlock;
    if (block >= p.wholeBlocks) {
        return;
    }
    TraceRanges& r = p.blocks[block];
    const TraceRanges segment{vi, vi, lo, hi};
    if ((std::int64_t{first} - 1) % kExtremaBlock == 0) {
        r = segment;
    } else {
        WidenInOrder(r, segment);
    }
}

// Whether a period records the ranges of its blocks as it writes them: only the last period of
// a run does, since each period writes every block again.
enum class Ranges { Skipped, Recorded };

// The steps of one phase from index first to index last, from Vc(first): in the on-phase
// Vi = E and Vc(j + 1) = (charge + Vc(j)) - (Dt x Vc(j)) / T with charge = (Dt x E) / T, the same
// in every step; in the off-phase Vi = 0 and only the discharge term. They run in blocks of steps with a
// stop check between them; where the ranges are recorded, each block in segments that lie in one
// block of extrema, whose Vo range is recorded at the segment's end.
// What every step of a phase reads: the arrays, Vi, and the constants as Lanes.
struct StepInputs {
    double* vi;
    double* vc;
    double* vo;
    double input;
    Lane dt;
    Lane timeConstant;
    Lane charge;
    Lane outputScale;
};

// The steps from index first to index last, from Vc = cur, which ends as the last one's Vc.
// kTrack: the smallest and largest Vo written widen lo and hi. Vc is carried as a Lane, which
// the compiler keeps in one register along the chain of dependent steps.
template <Phase kPhase, bool kTrack>
[[gnu::always_inline]] inline PhaseEnd Steps(const StepInputs& k, std::int32_t first, std::int32_t last,
                                             Lane& cur, double& lo, double& hi) {
    for (std::int32_t j = first; j <= last; ++j) {
        k.vi[j] = k.input;
        const Lane discharge = (k.dt * cur) / k.timeConstant;
        const Lane next = kPhase == Phase::On ? (k.charge + cur) - discharge : cur - discharge;
        const double nextValue = next.value();
        const double out = (((next - cur) * k.outputScale) / k.dt).value();
        // One check for both: a difference of a value from itself is 0 unless it is infinite or
        // undefined. On a failure, what was stored is what the checks in order would leave.
        if ((nextValue - nextValue) + (out - out) != 0) [[unlikely]] {
            if (!Finite(nextValue)) {
                return {SimulationStatus::NonFiniteVc, j + 1};
            }
            k.vc[j + 1] = nextValue;
            return {SimulationStatus::NonFiniteVo, j};
        }
        k.vc[j + 1] = nextValue;
        k.vo[j] = out;
        if constexpr (kTrack) {
            lo = out > lo ? lo : out;
            hi = hi < out ? out : hi;
        }
        cur = next;
    }
    return {SimulationStatus::Completed, 0};
}

template <Phase kPhase, Ranges kRanges>
[[gnu::always_inline]] inline PhaseEnd RunPhase(const PeriodInputs& p, std::int32_t first, std::int32_t last,
                                                double charge, std::uint64_t stepsBefore) {
    const StepInputs k{p.vi,         p.vc,
                       p.vo,         kPhase == Phase::On ? p.amplitude : 0.0,
                       Lane(p.dt),   Lane(p.timeConstant),
                       Lane(charge), Lane(p.outputScale)};
    // An infinite time constant fails the first step, whatever Vc is.
    if (!Finite(p.timeConstant) && first <= last) {
        k.vi[first] = k.input;
        return {SimulationStatus::NonFiniteVc, first + 1};
    }
    Lane cur(p.vc[first]);
    for (std::int32_t from = first; from <= last;) {
        const std::int32_t to = BlockEnd(from, last);
        if constexpr (kRanges == Ranges::Skipped) {
            double unused = 0;
            const PhaseEnd end = Steps<kPhase, false>(k, from, to, cur, unused, unused);
            if (end.status != SimulationStatus::Completed) {
                return end;
            }
        } else {
            // In segments that lie in one block of extrema, each recorded at its end.
            for (std::int32_t j = from; j <= to;) {
                const std::int32_t segmentLast = SegmentEnd(j, to);
                double lo = kInfinity;
                double hi = -kInfinity;
                const PhaseEnd end = Steps<kPhase, true>(k, j, segmentLast, cur, lo, hi);
                if (end.status != SimulationStatus::Completed) {
                    return end;
                }
                RecordSegment(p, j, k.input, lo, hi);
                // Only the last period records its ranges, and what it has written stays: all
                // but its phase's last sample, which the boundary copy may write again.
                if (segmentLast < last && p.control != nullptr) {
                    p.control->lastPeriodWritten.store(segmentLast, std::memory_order_release);
                }
                j = segmentLast + 1;
            }
        }
        if (to < last && StopRequested(p.control, stepsBefore + static_cast<std::uint64_t>(to))) {
            return {SimulationStatus::Cancelled, 0};
        }
        from = to + 1;
    }
    return {SimulationStatus::Completed, 0};
}

// The periods of a run, with a stop check at the start of each period and after each block of
// kStepsBetweenChecks steps that more steps of its phase follow (so under 2 x 65536 steps, well
// under a millisecond, pass between two checks). One body, compiled once for the baseline instruction set
// and, on x86-64, once more with VEX encoding: the same scalar operations in the same order (no fused
// multiply-add exists in either set), so both give the same bits.
//
// Steady-state stop. Within one run, a period reads only Vc(1) from the periods before it:
// every other element it reads was written earlier in the same period (Vi(j) before Vc(j + 1),
// Vc(j) by the step before or by the boundary copy, the boundary sources by the on-phase), or
// is never written by any period (index 0, and the index skipped at a halfway N x D, which
// stay as created). OnCount and OffStart are the same in every period. So the arrays after a
// period are a function of Vc(1) at its start, and when two consecutive periods start from
// the same Vc(1), bit for bit, the second one rewrites exactly what the first left and hands
// on the same Vc(1) again: all remaining periods are copies, and stopping there leaves the
// arrays, Dt and the outcome of the full run. This holds for OnCount = 0 (nothing reads Vc(1)
// and everything stays zero), OnCount = N and N = 1 (the end-of-period copy then copies index
// 1 onto itself). A failing period never repeats: the run stops at its first failure.
[[gnu::always_inline]] inline SimulationOutcome RunPeriods(const PeriodInputs& p,
                                                           const SimulationOutcome& base) {
    double* const vi = p.vi;
    double* const vc = p.vc;
    double* const vo = p.vo;
    const double e = p.amplitude;
    const double dt = p.dt;
    const double dutyCycle = p.dutyCycle;
    const double timeConstant = p.timeConstant;
    const std::int32_t n = p.n;
    const std::int32_t ni = p.ni;

    SimulationOutcome outcome = base;
    double previousStart = 0.0;
    for (std::int64_t period = 1; period <= ni; ++period) {
        const auto i = static_cast<std::int32_t>(period);
        if (p.steadyStateStop && i > 1 &&
            std::bit_cast<std::uint64_t>(vc[1]) == std::bit_cast<std::uint64_t>(previousStart)) {
            break;
        }
        previousStart = vc[1];
        if (p.maxSteps != 0 &&
            static_cast<std::uint64_t>(period) * static_cast<std::uint64_t>(n) > p.maxSteps) {
            SimulationOutcome limited = Fail(base, SimulationStatus::WorkLimitExceeded, i);
            limited.periodsRun = i - 1;
            return limited;
        }
        // Steps of the periods before this one.
        const std::uint64_t stepsBefore =
            static_cast<std::uint64_t>(period - 1) * static_cast<std::uint64_t>(n);
        if (StopRequested(p.control, stepsBefore)) {
            SimulationOutcome cancelled = Fail(base, SimulationStatus::Cancelled, i);
            cancelled.periodsRun = i - 1;
            return cancelled;
        }
        outcome.periodsRun = i;

        // The on-phase length, and the first off-phase index.
        const PeriodCounts counts = CountsOfPeriod(n, dutyCycle);
        if (counts.failure) {
            return Fail(base, *counts.failure, i);
        }
        const std::int32_t onCount = counts.onCount;
        const std::int32_t offStart = counts.offStart;

        // On-phase, then the off-phase from the voltage before the last on-step; the last
        // period records its blocks' ranges.
        const bool last = period == ni;
        if (onCount >= 1) {
            const double charge = (dt * e) / timeConstant;
            const PhaseEnd on =
                last ? RunPhase<Phase::On, Ranges::Recorded>(p, 1, onCount, charge, stepsBefore)
                     : RunPhase<Phase::On, Ranges::Skipped>(p, 1, onCount, charge, stepsBefore);
            if (on.status != SimulationStatus::Completed) {
                return Fail(base, on.status, i, on.index);
            }
        }
        vc[offStart] = vc[onCount];
        vi[offStart] = vi[onCount];
        vo[offStart] = vo[onCount];
        const PhaseEnd off = last ? RunPhase<Phase::Off, Ranges::Recorded>(p, offStart, n, 0.0, stepsBefore)
                                  : RunPhase<Phase::Off, Ranges::Skipped>(p, offStart, n, 0.0, stepsBefore);
        if (off.status == SimulationStatus::Cancelled) {
            return Fail(base, off.status, i);
        }
        if (off.status != SimulationStatus::Completed) {
            return FailInOffPhase(base, off.status, i, off.index);
        }

        // End of period: the next one starts from index N, not N + 1.
        vc[1] = vc[n];
        vi[1] = vi[n];
        vo[1] = vo[n];
    }
    return outcome;
}

SimulationOutcome RunPeriodsBaseline(const PeriodInputs& p, const SimulationOutcome& base) {
    return RunPeriods(p, base);
}

#if VANTELIO_VEX_KERNEL
// Legacy SSE instructions write only the low half of a vector register, so after any code that
// leaves the upper halves in use (a library of the toolkit's start-up, say) some processors
// make each of them wait for a merge with the upper state, which can double the time of a run.
// The VEX-encoded forms write the whole register and carry no such dependency, whatever ran
// before. Only the encoding changes: "avx" brings no fused multiply-add, and
// -ffp-contract=off holds here too.
__attribute__((target("avx"))) SimulationOutcome RunPeriodsVex(const PeriodInputs& p,
                                                               const SimulationOutcome& base) {
    return RunPeriods(p, base);
}
#endif

// The ranges of every whole block of the arrays, by one scan in index order.
void RecordBlockRanges(SimulatedRun& s) {
    for (std::size_t b = 0; b < s.blockExtrema.size(); ++b) {
        const auto first = static_cast<std::int64_t>(b) * kExtremaBlock + 1;
        s.blockExtrema[b] =
            RangesOverBlocks(s.Vi.data(), s.Vo.data(), nullptr, first, first + kExtremaBlock - 1);
    }
}

enum class Arrays { New, Reused, Failed };

// Arrays of indices 0 to N + 1 for a run, and room for the ranges of their whole blocks. New
// ones are zero-filled. The last run's are reused when they have that size. Every period writes
// every index except 0, the index skipped at a halfway N x D (onCount + 1) and N + 1 (unless
// the on-phase fills the period), and the first period reads no index before writing it except
// these and Vc(1), its start. So only these and index 1 are zeroed here; the rest is zeroed
// where the first period stops, if it does (ClearUnwritten). A run of no period zeroes all.
// Arrays of another size are released first, so that a run never holds two sets at once.
Arrays PrepareArrays(SimulatedRun& s, std::size_t size, std::int32_t onCount) {
    const std::size_t blocks = (size - 2) / kExtremaBlock;
    try {
        if (s.Vi.size() == size && s.Vc.size() == size && s.Vo.size() == size) {
            s.blockExtrema.resize(blocks);  // within the capacity of the last run's
            if (s.NI < 1) {
                std::fill(s.Vc.begin(), s.Vc.end(), 0.0);
                std::fill(s.Vo.begin(), s.Vo.end(), 0.0);
                std::fill(s.Vi.begin(), s.Vi.end(), 0.0);
                return Arrays::New;
            }
            for (Samples* v : {&s.Vi, &s.Vc, &s.Vo}) {
                (*v)[0] = 0.0;
                (*v)[1] = 0.0;
                (*v)[size - 1] = 0.0;
                if (onCount >= 0 && static_cast<std::size_t>(onCount) + 1 < size) {
                    (*v)[static_cast<std::size_t>(onCount) + 1] = 0.0;
                }
            }
            return Arrays::Reused;
        }
        ReleaseAll(s);
        // New arrays, zero without a pass over them: their pages are faulted in as the first
        // period writes them.
        s.Vc = Samples(size);
        s.Vo = Samples(size);
        s.Vi = Samples(size);
        s.blockExtrema.resize(blocks);
    } catch (const std::bad_alloc&) {
        ReleaseAll(s);
        return Arrays::Failed;
    }
    return Arrays::New;
}

// Where the first period of a run on reused arrays stopped, the indices it had not written yet
// are zeroed, so that the run leaves what it leaves on new, zero-filled arrays (later periods
// find the first one's values there, as on new arrays). A step that failed at index j had
// written Vi(j), and Vc(j + 1) when Vo failed; Vo(j) holds the phase boundary's copy where the
// off-phase starts at j. A stop request was taken at the last step the run published.
void ClearUnwritten(SimulatedRun& s, const SimulationOutcome& stop, const RunControl* control) {
    std::int64_t viFrom = 1;
    std::int64_t vcFrom = 1;
    std::int64_t voFrom = 1;
    const auto vcAndVo = [&](std::int64_t j, bool vcWritten) {
        viFrom = j + 1;
        vcFrom = vcWritten ? j + 2 : j + 1;
        voFrom = stop.inOffPhase && j == stop.offStart ? j + 1 : j;
    };
    if (stop.status == SimulationStatus::NonFiniteVc) {
        vcAndVo(std::int64_t{stop.index} - 1, false);
    } else if (stop.status == SimulationStatus::NonFiniteVo) {
        vcAndVo(stop.index, true);
    } else if (stop.status == SimulationStatus::Cancelled && control != nullptr) {
        const auto last = static_cast<std::int64_t>(control->stepsDone.load(std::memory_order_relaxed));
        viFrom = last + 1;
        vcFrom = last + 2;
        voFrom = last + 1;
    }
    const auto size = static_cast<std::int64_t>(s.Vi.size());
    std::fill(s.Vi.begin() + std::min(viFrom, size), s.Vi.end(), 0.0);
    std::fill(s.Vc.begin() + std::min(vcFrom, size), s.Vc.end(), 0.0);
    std::fill(s.Vo.begin() + std::min(voFrom, size), s.Vo.end(), 0.0);
}

SimulationOutcome Simulate(SimulatedRun& s, const SimulationOptions& options) {
    const std::int32_t n = s.N;
    // The arrays of the last run are reused or released before new ones are made.
    const std::uint64_t reusable = (s.Vi.capacity() + s.Vc.capacity() + s.Vo.capacity()) * sizeof(double);
    const std::uint64_t needed = n < 0 ? 0 : ArraysBytes(static_cast<std::uint64_t>(n));
    const std::uint64_t limit = options.memoryLimitBytes != 0 ? options.memoryLimitBytes
                                : needed <= kSmallArraysBytes
                                    ? kSmallArraysBytes
                                    : ArrayAllowance(AvailableMemoryBytes(), reusable);

    // What a stop message needs, known before the first step.
    const RunStart start = StartOfRun(s, options, limit);
    const SimulationOutcome& base = start.base;
    const double timeConstant = start.timeConstant;
    s.Dt = start.dt;
    s.OnCount = base.onCount;
    s.OffStart = base.offStart;
    if (start.refusal) {
        // Refused arrays are let go, but not where the counts say nothing about them.
        if (*start.refusal != SimulationStatus::InvalidSampleCount &&
            *start.refusal != SimulationStatus::NonFiniteTimeStep) {
            ReleaseAll(s);
        }
        return Fail(base, *start.refusal);
    }
    const Arrays arrays = PrepareArrays(s, static_cast<std::size_t>(n) + 2, base.onCount);
    if (arrays == Arrays::Failed) {
        return Fail(base, SimulationStatus::AllocationFailed);
    }

    PeriodInputs inputs;
    inputs.vi = s.Vi.data();
    inputs.vc = s.Vc.data();
    inputs.vo = s.Vo.data();
    inputs.amplitude = s.E;
    inputs.dt = s.Dt;
    inputs.dutyCycle = s.D;
    // The same products in every step; an overflow of T is a failure of the first step.
    inputs.timeConstant = timeConstant;
    inputs.outputScale = s.C * s.R;
    inputs.n = n;
    inputs.ni = s.NI;
    inputs.steadyStateStop = options.steadyStateStop;
    inputs.maxSteps = options.maxSteps;
    inputs.control = options.control;
    inputs.blocks = s.blockExtrema.data();
    inputs.wholeBlocks = static_cast<std::int64_t>(s.blockExtrema.size());
    // New arrays too large to fault in page by page without a pause are faulted ahead of the loop.
    std::optional<PageFaulting> faulting;
    if (arrays == Arrays::New && base.bytesNeeded >= kPrefaultBytes) {
        const std::size_t bytes = s.Vi.size() * sizeof(double);
        const MemoryRange ranges[] = {{s.Vi.data(), bytes}, {s.Vc.data(), bytes}, {s.Vo.data(), bytes}};
        faulting.emplace(ranges, kPrefaultHelpers);
    }
    SimulationOutcome outcome;
#if VANTELIO_VEX_KERNEL
    if (options.kernel != SimulationKernel::Baseline && VexKernelAvailable()) {
        outcome = RunPeriodsVex(inputs, base);
    } else {
        outcome = RunPeriodsBaseline(inputs, base);
    }
#else
    outcome = RunPeriodsBaseline(inputs, base);
#endif
    faulting.reset();
    if (arrays == Arrays::Reused && outcome.status != SimulationStatus::Completed && outcome.period == 1) {
        ClearUnwritten(s, outcome, options.control);
    }
    // A run that the steady state ended left the arrays of a period that recorded no ranges:
    // they are those of one scan over its arrays, as the last period would have recorded them.
    if (outcome.status == SimulationStatus::Completed && outcome.periodsRun >= 1 &&
        outcome.periodsRun < s.NI) {
        RecordBlockRanges(s);
    }
    return outcome;
}

}  // namespace

bool VexKernelAvailable() {
#if VANTELIO_VEX_KERNEL
    // Checks the operating system's support of the AVX state too.
    static const bool available = __builtin_cpu_supports("avx");
    return available;
#else
    return false;
#endif
}

std::int32_t OnCountOf(std::int32_t n, double d) {
    return RoundHalfEven(static_cast<double>(n) * d);
}

std::int32_t OffStartOf(std::int32_t n, double d) {
    return RoundHalfEven(static_cast<double>(n) * d + 1.0);
}

SimulationOutcome SimulatePeriods(SimulatedRun& run, const SimulationOptions& options) {
    run.MaxVi = 0.0;
    run.MaxVo = 0.0;
    run.MinVo = 0.0;
    SimulationOutcome outcome = Simulate(run, options);
    if (outcome.status != SimulationStatus::Completed) {
        run.blockExtrema.clear();
    } else if (outcome.periodsRun >= 1) {
        // Index 1 is written again at the end of each period. The off-phase's first block may
        // widen ranges of an earlier period or of an on-phase sample it writes again, and it
        // holds the skipped index too, if any: that index is odd, so it never ends a block.
        RecordExtremaFromBlocks(run, {1, outcome.offStart});
    } else {
        // No period ran: the arrays are zero, and so is every block's range.
        std::fill(run.blockExtrema.begin(), run.blockExtrema.end(), TraceRanges{0.0, 0.0, 0.0, 0.0});
        RecordExtremaFromBlocks(run, {});
    }
    return outcome;
}

}  // namespace vantelio
