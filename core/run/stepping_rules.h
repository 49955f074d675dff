#pragma once

// What both stepping loops share, the one that writes a run's arrays
// (core/run/transient_simulation.cpp) and the one that measures its last period as it goes
// (core/run/measured_run.h): what a run knows and refuses before its first step, the phase
// counts each period checks, how a stop is taken and how a failure is told.

#include <atomic>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/fields/circuit_state.h"
#include "core/run/transient_simulation.h"

namespace vantelio {

[[gnu::always_inline]] inline bool Finite(double x) {
    return std::isfinite(x);
}

[[gnu::always_inline]] inline std::int32_t RoundHalfEven(double x) {
    return static_cast<std::int32_t>(std::nearbyint(x));
}

inline SimulationOutcome Fail(SimulationOutcome outcome, SimulationStatus status, std::int32_t period = 0,
                              std::int32_t index = 0) {
    outcome.status = status;
    outcome.period = period;
    outcome.index = index;
    outcome.periodsRun = period;
    return outcome;
}

inline SimulationOutcome FailInOffPhase(const SimulationOutcome& outcome, SimulationStatus status,
                                        std::int32_t period, std::int32_t index) {
    SimulationOutcome failed = Fail(outcome, status, period, index);
    failed.inOffPhase = true;
    return failed;
}

// What a run knows before its first step, as its stop messages need it, and the status that
// refuses it there, if any: in order, no samples, a time step that is no number, N + 1 beyond 32
// bits, arrays beyond memoryLimit (none checked where it is 0: a run that keeps no arrays), one
// period beyond the step limit, and N x NI steps beyond it where the voltages cannot settle
// within it.
struct RunStart {
    SimulationOutcome base;
    double dt = 0;            // (1 / f) / N
    double timeConstant = 0;  // (Rs + R) x C
    std::optional<SimulationStatus> refusal;
};
RunStart StartOfRun(const CircuitState& circuit, const SimulationOptions& options, std::uint64_t memoryLimit);

// The steps of a period ahead of a run: the on-phase length and the first off-phase index, the
// same in every period, or the failure that stops the period before its first step.
struct PeriodCounts {
    std::int32_t onCount = 0;
    std::int32_t offStart = 0;
    std::optional<SimulationStatus> failure;
};
[[gnu::always_inline]] inline PeriodCounts CountsOfPeriod(std::int32_t n, double dutyCycle) {
    const double onSteps = static_cast<double>(n) * dutyCycle;
    if (!Finite(onSteps)) {
        return {0, 0, SimulationStatus::NonFiniteOnCount};
    }
    const double offStartIndex = onSteps + 1.0;
    if (!Finite(offStartIndex)) {
        return {0, 0, SimulationStatus::NonFiniteOffStart};
    }
    if (onSteps < -0.5 || offStartIndex > static_cast<double>(n) + 1.5) {
        return {0, 0, SimulationStatus::PhaseOutOfRange};
    }
    const std::int32_t onCount = RoundHalfEven(onSteps);
    const std::int32_t offStart = RoundHalfEven(offStartIndex);
    if (onCount < 0 || onCount > n || offStart < 1 || offStart > n + 1) {
        return {0, 0, SimulationStatus::PhaseOutOfRange};
    }
    return {onCount, offStart, std::nullopt};
}

// Publishes the steps taken so far and tells whether the run is to stop.
[[gnu::always_inline]] inline bool StopRequested(RunControl* control, std::uint64_t stepsDone) {
    if (control == nullptr) {
        return false;
    }
    control->stepsDone.store(stepsDone, std::memory_order_relaxed);
    return control->stopRequested.load(std::memory_order_relaxed);
}

// The last index of the block of steps that starts at from and ends at last at the latest.
[[gnu::always_inline]] inline std::int32_t BlockEnd(std::int32_t from, std::int32_t last) {
    return last - from < kStepsBetweenChecks ? last : from + (kStepsBetweenChecks - 1);
}

enum class Phase { On, Off };

// Where the steps of a phase ended: Completed after its last one, or the failure and its index.
struct PhaseEnd {
    SimulationStatus status;
    std::int32_t index;
};

// Each step multiplies the distance of Vc from its course by (1 - r), r = Dt / ((Rs + R) x C),
// so after k steps a start difference has shrunk by |1 - r|^k. Before e^-30 (1e-13) it still
// shows in a double's 53 bits, and two periods cannot start from the same bits: the steady
// state needs at least 30 / -ln|1 - r| steps. Outside 0 < r < 2, r != 1, there is no estimate.
double StepsToSettle(double ratio);

}  // namespace vantelio
