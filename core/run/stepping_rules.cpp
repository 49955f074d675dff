/*
 * Decides before the first step whether a run may start, and derives the figures its outcome
 * reports. StartOfRun fills the base outcome first and then picks at most one refusal, so a
 * refused run still carries its counts and ratios. The settling estimate feeds the last of those
 * checks.
 */
#include "core/run/stepping_rules.h"

#include <limits>

namespace vantelio {

// Each step scales the distance to the settled value by 1 - ratio; this counts the steps until it
// shrinks by e^-30. A ratio of 0.5 gives 30 / 0.693, about 43. Outside 0 to 2, or for NaN, nothing
// decays and 0 means no estimate.
double StepsToSettle(double ratio) {
    if (!(ratio > 0 && ratio < 2) || ratio == 1) {
        return 0;
    }
    return 30 / -std::log(std::fabs(1 - ratio));
}

RunStart StartOfRun(const CircuitState& s, const SimulationOptions& options, std::uint64_t memoryLimit) {
    const std::int32_t n = s.N;
    RunStart start;
    SimulationOutcome& base = start.base;
    base.sampleCount = n;
    base.bytesNeeded = n < 0 ? 0 : ArraysBytes(static_cast<std::uint64_t>(n));
    base.bytesAllowed = memoryLimit;
    base.stepsRequested = static_cast<double>(n) * s.NI;
    base.simulatedPeriods = s.NI;
    base.maxSteps = options.maxSteps;
    start.timeConstant = (s.Rs + s.R) * s.C;
    base.timeConstantRepresentable = Finite(start.timeConstant) && start.timeConstant != 0;

    start.dt = (1 / s.f) / static_cast<double>(n);
    base.stepRatio = start.dt / start.timeConstant;
    base.stepsToSettle = StepsToSettle(base.stepRatio);
    const double onSteps = static_cast<double>(n) * s.D;
    if (n >= 1 && Finite(onSteps) && onSteps >= -0.5 && onSteps <= static_cast<double>(n) + 0.5) {
        base.onCount = OnCountOf(n, s.D);
        base.offStart = OffStartOf(n, s.D);
    }
    // The first match wins, so N = 0 is reported as a bad count, not as its infinite time step.
    if (n <= 0) {
        start.refusal = SimulationStatus::InvalidSampleCount;
    } else if (!Finite(start.dt)) {
        start.refusal = SimulationStatus::NonFiniteTimeStep;
    } else if (n == std::numeric_limits<std::int32_t>::max()) {
        start.refusal = SimulationStatus::SampleCountTooLarge;
    } else if (memoryLimit != 0 && base.bytesNeeded > memoryLimit) {
        start.refusal = SimulationStatus::ArraysTooLarge;
    } else if (options.maxSteps != 0 && s.NI >= 1 && static_cast<std::uint64_t>(n) > options.maxSteps) {
        // Not even one period fits the step limit: nothing would be computed to the end.
        start.refusal = SimulationStatus::PeriodTooLong;
    } else if (options.maxSteps != 0 && base.stepsRequested > static_cast<double>(options.maxSteps) &&
               base.stepsToSettle > static_cast<double>(options.maxSteps)) {
        start.refusal = SimulationStatus::WouldNotSettle;
    }
    return start;
}

}  // namespace vantelio
