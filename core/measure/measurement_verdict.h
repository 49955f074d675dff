#pragma once

// What the measurements of a run may honestly say: whether the fall meets the design's goal
// (only at the level the goal was set for, to one sample step, and with that tolerance shown), and whether
// the samples are dense enough for any measurement at all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/design/design_target.h"
#include "core/measure/edge_measurement.h"
#include "core/run/simulated_run.h"

namespace vantelio {

enum class TargetVerdict {
    Met,         // reached within the designed share of ton, to one sample step
    Missed,      // not reached, or later than that
    OtherLevel,  // measured at another level than the design's: no verdict
};

// The verdict on the measured fall of a run, at percent of E, against the goal: the time
// allowed is the goal's share of the run's own ton, to one step of the run.
TargetVerdict JudgeFall(const EdgeTime& fall, const DesignGoal& goal, double percent,
                        const SimulatedRun& run);

// "obiettivo rispettato", "obiettivo non rispettato", or for another level "obiettivo progettato
// al 10,00 % di E".
std::string VerdictText(TargetVerdict verdict, const DesignGoal& goal, std::string_view decimalSeparator);

// The verdict's resolution, one sample step as a share of ton: "entro un passo di
// campionamento: ±0,20 % di ton".
std::string ToleranceText(const SimulatedRun& run, std::string_view decimalSeparator);

// Samples too coarse to measure: a step above a fifth of the time constant (Rs + R) x C, or
// fewer than 10 samples in the shortest time measured.
inline constexpr double kMostStepRatio = 0.2;
inline constexpr double kFewestSamplesMeasured = 10;

struct SamplingAdvice {
    double stepRatio = 0;        // Dt / ((Rs + R) x C)
    double samplesMeasured = 0;  // in the shortest time measured; 0 when none was reached
    std::int32_t neededN = 0;    // the smallest N at which neither holds
};

// Nothing when the run's samples are dense enough for its measurements.
std::optional<SamplingAdvice> CoarseSampling(const SimulatedRun& run, const EdgeTimes& times);

// "Campioni troppo radi per misurare: Dt / tau = 0,92, al massimo 0,20. Per misure attendibili:
// N almeno 231.", or with "4 campioni nel tempo misurato, almeno 10" as the reason.
std::string SamplingAdviceText(const SamplingAdvice& advice, std::string_view decimalSeparator);

}  // namespace vantelio
