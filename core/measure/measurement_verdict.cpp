/*
 * Turns a simulated run's figures into verdicts and Italian sentences: whether the fall meets the
 * design goal, how fine that verdict is, and whether the samples are too sparse to measure with.
 * The judging functions return plain values and the text functions word them, so CoarseSampling
 * has to yield an advice before SamplingAdviceText has anything to say. The run itself is never
 * changed.
 */
#include "core/measure/measurement_verdict.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/fields/count_limits.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

// Takes n apart from the run so that CoarseSampling can try counts other than run.N.
double StepRatio(const SimulatedRun& run, std::int64_t n) {
    return ((1 / run.f) / static_cast<double>(n)) / ((run.Rs + run.R) * run.C);
}

}  // namespace

TargetVerdict JudgeFall(const EdgeTime& fall, const DesignGoal& goal, double percent,
                        const SimulatedRun& run) {
    // An exact comparison: any difference in level withholds the verdict, even if the fall was
    // never reached.
    if (percent != goal.levelPercent) {
        return TargetVerdict::OtherLevel;
    }
    return MeetsGoal(fall, goal, run.D / run.f, run.Dt) ? TargetVerdict::Met : TargetVerdict::Missed;
}

std::string VerdictText(TargetVerdict verdict, const DesignGoal& goal, std::string_view decimalSeparator) {
    switch (verdict) {
        case TargetVerdict::Met:
            return "obiettivo rispettato";
        case TargetVerdict::Missed:
            return "obiettivo non rispettato";
        case TargetVerdict::OtherLevel:
            break;
    }
    return "obiettivo progettato al " +
           FormatNumber(goal.levelPercent, NumberPattern::Fixed2, decimalSeparator) + " % di E";
}

std::string ToleranceText(const SimulatedRun& run, std::string_view decimalSeparator) {
    // With D = 0.5 and N = 1000, Dt is 0.001 and ton 0.5 of a period, which gives 0.2 %.
    const double share = run.Dt / (run.D / run.f) * 100;
    return "entro un passo di campionamento: \u00b1" +
           FormatNumber(share, NumberPattern::Fixed2, decimalSeparator) + " % di ton";
}

std::optional<SamplingAdvice> CoarseSampling(const SimulatedRun& run, const EdgeTimes& times) {
    SamplingAdvice advice;
    advice.stepRatio = StepRatio(run, run.N);
    double measured = std::numeric_limits<double>::infinity();
    for (const EdgeTime& time : {times.fall, times.rise}) {
        if (time.reached && time.seconds > 0) {
            measured = std::min(measured, time.seconds);
        }
    }
    const bool timed = std::isfinite(measured);
    advice.samplesMeasured = timed ? measured / run.Dt : 0;
    const bool coarse =
        !(advice.stepRatio <= kMostStepRatio) || (timed && advice.samplesMeasured < kFewestSamplesMeasured);
    // An infinite or NaN ratio gives no advice, since no count can be computed from it.
    if (!coarse || !std::isfinite(advice.stepRatio)) {
        return std::nullopt;
    }
    // The step shrinks as 1 / N, and the samples in a time grow as N. The time measured on
    // coarse samples is itself off by up to a step or two, so the count aims a quarter higher.
    double needed = std::ceil(static_cast<double>(run.N) * advice.stepRatio / kMostStepRatio);
    // With N = 100, a ratio of 0.5 asks for 250 samples; 4 measured samples ask for 100 x 10 x
    // 1.25 / 4 = 312.5, so 313, and the larger count wins.
    if (timed) {
        constexpr double kMargin = 1.25;
        needed = std::max(needed, std::ceil(static_cast<double>(run.N) * kFewestSamplesMeasured * kMargin /
                                            advice.samplesMeasured));
    }
    // Capped while still a double, because converting a value outside the integer's range is
    // undefined.
    needed = std::min(needed, static_cast<double>(kMaxSampleCount));
    auto n = static_cast<std::int64_t>(needed);
    while (n < kMaxSampleCount && StepRatio(run, n) > kMostStepRatio) {
        ++n;  // the rounding of the step itself
    }
    advice.neededN = static_cast<std::int32_t>(std::max<std::int64_t>(n, run.N + 1));
    return advice;
}

std::string SamplingAdviceText(const SamplingAdvice& advice, std::string_view decimalSeparator) {
    std::string why;
    if (!(advice.stepRatio <= kMostStepRatio)) {
        why = "Dt / tau = " + FormatNumber(advice.stepRatio, NumberPattern::Fixed2, decimalSeparator) +
              ", al massimo " + FormatNumber(kMostStepRatio, NumberPattern::Fixed2, decimalSeparator);
    } else {
        // Cut, not rounded: 9.7 samples must not read as 10, which would be enough.
        why = std::to_string(static_cast<std::int64_t>(advice.samplesMeasured)) +
              " campioni nel tempo misurato, almeno " +
              std::to_string(static_cast<int>(kFewestSamplesMeasured));
    }
    return "Campioni troppo radi per misurare: " + why + ". Per misure attendibili: N almeno " +
           std::to_string(advice.neededN) + ".";
}

}  // namespace vantelio
