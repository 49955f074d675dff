#pragma once

// The figures of a run as a report tabulates them, each a row of a name and its text in the
// program's number format: the measured fall and rise at a level, the exact ones beside them,
// the goal, the verdict and the measurement's tolerance, the deviation from the exact solution,
// tau and Dt / tau. The texts are the ones the waveform window shows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design/design_target.h"
#include "core/run/simulated_run.h"

namespace vantelio {

struct ReportRow {
    std::string name;
    std::string text;
};

// The run's figures at percent of E; a goal's rows only with a goal (stale: out of date).
std::vector<ReportRow> RunFigureRows(const SimulatedRun& run, double percent,
                                     const std::optional<DesignGoal>& goal, bool goalStale,
                                     std::string_view decimalSeparator);

// The design's equation with its numbers: the fall from E to the level in R x C x ln(100 / L),
// set equal to the share of ton, and the C it gives, with the digits the result shows.
std::vector<std::string> DesignEquationLines(const DesignTarget& target, std::string_view capacitanceText,
                                             std::string_view decimalSeparator);

}  // namespace vantelio
