#pragma once

#include <atomic>
#include <cstdint>

#include "core/run/simulated_run.h"

namespace vantelio {

enum class SimulationStatus {
    Completed,
    InvalidSampleCount,   // N <= 0
    SampleCountTooLarge,  // N + 1 does not fit 32 bits
    NonFiniteTimeStep,    // Dt = (1 / f) / N is not a finite number
    NonFiniteOnCount,     // N x D is not a finite number
    NonFiniteOffStart,    // N x D + 1.0 is not a finite number
    PhaseOutOfRange,      // on-count or off-start outside the arrays (D outside 0..1)
    ArraysTooLarge,       // the three arrays would take too large a share of physical memory
    AllocationFailed,     // the arrays could not be allocated
    NonFiniteVc,          // a capacitor voltage overflowed or became undefined
    NonFiniteVo,          // an output voltage overflowed or became undefined
    WorkLimitExceeded,    // the next period would take the run beyond its number of steps
    WouldNotSettle,       // refused before the first step: N x NI steps are beyond the limit, and
                          // the voltages change too slowly to reach their steady state within it
    PeriodTooLong,        // refused before the first step: one period alone has more steps than the limit
    Cancelled,            // the run was asked to stop (RunControl::stopRequested)
};

// Steps (samples times periods) a run may take. The loop takes 6 to 7 ns a step on a current
// desktop processor, so the longest run takes about 7 s.
inline constexpr std::uint64_t kDefaultMaxSteps = 1'000'000'000;

// What a run did, and what a message about its stop needs to say why.
struct SimulationOutcome {
    SimulationStatus status = SimulationStatus::Completed;
    std::int32_t period = 0;      // period in which a voltage failed
    std::int32_t index = 0;       // array index of the voltage that failed
    std::int32_t periodsRun = 0;  // periods actually stepped through
    bool inOffPhase = false;      // the failing step was one of the off-phase

    std::int32_t sampleCount = 0;         // N of the run
    std::uint64_t bytesNeeded = 0;        // the three arrays together, 3 x (N + 2) doubles
    std::uint64_t bytesAllowed = 0;       // the memory limit the run was given
    std::uint64_t bytesInReferences = 0;  // what dropping the plot's reference runs would add to it
    double stepsRequested = 0;            // N x NI, in doubles
    std::int32_t simulatedPeriods = 0;    // NI of the run
    std::uint64_t maxSteps = 0;           // the step limit the run was given
    // (Rs + R) x C is a finite, non-zero number; Dt divided by it is the step ratio, which
    // decides whether forward Euler stays bounded (it must be below 2).
    bool timeConstantRepresentable = true;
    double stepRatio = 0;
    double stepsToSettle = 0;    // a lower estimate of the steps the transient needs to die out
    std::int32_t onCount = -1;   // on-phase samples of a period; -1 where N x D has no valid count
    std::int32_t offStart = -1;  // first off-phase index, likewise
};

// Shared between a run on another thread and the thread that watches it. The run reads
// stopRequested and writes stepsDone at the start of every period and every
// kStepsBetweenChecks steps within one, with relaxed loads and stores: neither carries data.
struct RunControl {
    std::atomic<bool> stopRequested{false};
    std::atomic<std::uint64_t> stepsDone{0};  // steps taken so far, counted over all periods
    // In the last period, the samples 1 to this one are written for good (index 1 aside, which
    // the period's end overwrites): stored with release after each block of extrema of that
    // period, so that another thread may read them while the run goes on. 0 until then.
    std::atomic<std::int64_t> lastPeriodWritten{0};
};
inline constexpr std::int32_t kStepsBetweenChecks = 65536;

// Which build of the stepping loop runs: the processor's best (VEX-encoded where it has AVX), or
// the baseline one. Both give the same bits; tests and benchmarks compare them.
enum class SimulationKernel { Automatic, Baseline };

struct SimulationOptions {
    // Stop once a period starts from the same capacitor voltage as the one before: every later
    // period would repeat it bit for bit.
    bool steadyStateStop = true;
    // Largest size of the three arrays together; 0 means three quarters of the memory available
    // to the process, the arrays handed to the run counted in (ArrayAllowance of
    // AvailableMemoryBytes).
    std::uint64_t memoryLimitBytes = 0;
    // Most steps a run may take; 0 means no limit.
    std::uint64_t maxSteps = kDefaultMaxSteps;
    SimulationKernel kernel = SimulationKernel::Automatic;
    // Where another thread can stop the run and follow its progress; none when null.
    RunControl* control = nullptr;
};

// True where Automatic runs the VEX-encoded loop (x86-64 with AVX).
bool VexKernelAvailable();

// Simulates NI periods of the RC differentiator by forward Euler, N samples per period, with
// the circuit values and counts of run, and leaves in run Dt, OnCount, OffStart and the last
// period in Vi, Vc, Vo (indices 0 to N + 1). A completed run also leaves the extrema of the
// arrays (MaxVi, MaxVo, MinVo, the values FindMaxAbsVi, FindMaxAbsVo and FindMinVo give) and the
// ranges of each whole block of 256 samples in blockExtrema, recorded as it writes them. At a
// failure or a stop request the run stops and the values stored so far stay, zeros elsewhere,
// with no extrema and no block ranges. Arrays that run already holds are reused when they have
// the size, with the result of new, zero-filled ones; others are released before new ones are
// made.
//
// Waiting is bounded by maxSteps: a run whose N x NI steps exceed it is refused before its
// first step when the voltages cannot settle within it (then every period would be computed
// up to the limit for nothing), and otherwise stopped at the first period that would exceed it.
SimulationOutcome SimulatePeriods(SimulatedRun& run, const SimulationOptions& options = {});

// The on-phase length and the first off-phase index of a period, as the simulation computes
// them (N x D and N x D + 1.0 rounded halves to even). Meaningful for finite N x D only.
std::int32_t OnCountOf(std::int32_t n, double d);
std::int32_t OffStartOf(std::int32_t n, double d);

}  // namespace vantelio
