#pragma once

// Over the traces, where the user asks for it: the exact output (core/exact/exact_solution.h) of the
// period the run leaves, evaluated at each pixel column of the view (smooth at any N, at a cost
// that follows the plot's width), dashed, in the Vo band's scale; and dotted lines at +p and -p
// percent of E in that band, with a mark where the measured fall and rise cross them.

#include "core/run/simulated_run.h"
#include "plot/plot_drawing.h"
#include "plot/time_view.h"

namespace vantelio {

void DrawExactOverlay(PlotCanvas& canvas, const SimulatedRun& run, const TimeView& view, double percent);
// Likewise in a Vo band whose full height is voScale, shared with reference traces.
void DrawExactOverlay(PlotCanvas& canvas, const SimulatedRun& run, const TimeView& view, double percent,
                      double voScale);

}  // namespace vantelio
