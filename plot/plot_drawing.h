#pragma once

// What the plot draws, without the toolkit: the tick marks, the two zero lines and the traces,
// through a canvas that takes lines in plot coordinates and, for dense traces, pixel columns.

#include <cstdint>

#include "core/sample_extrema.h"
#include "core/simulated_run.h"
#include "core/trace_status.h"
#include "plot/plot_mapping.h"
#include "plot/time_view.h"

namespace vantelio {

// The default drawing colour, a trace's colour, the exact solution's and the measuring levels'.
enum class Ink { Default, Vi, Vo, Exact, Level };

constexpr Ink InkOf(Trace trace) {
    return trace == Trace::Vi ? Ink::Vi : (trace == Trace::Vo ? Ink::Vo : Ink::Default);
}

class PlotCanvas {
  public:
    virtual ~PlotCanvas() = default;
    virtual PlotGeometry plotGeometry() const = 0;
    // A one-pixel line between two points in plot coordinates.
    virtual void line(float x1, float y1, float x2, float y2, Ink ink) = 0;
    // The pixels of device column x from row yTop to row yBottom, both included.
    virtual void column(int x, int yTop, int yBottom, Ink ink) = 0;
};

struct TraceOutcome {
    TraceStatus status = TraceStatus::Completed;
    bool usedColumns = false;  // drawn column by column
};

enum class TraceMode {
    Automatic,    // column by column when the samples are much denser than the pixels
    EverySegment  // always the 2 x NP x (N - 1) segments
};

// Tick marks on the left and bottom edges, then the Vi and Vo zero lines.
void DrawTicksAndZeroLines(PlotCanvas& canvas);

// The Vi and Vo traces of samples 1..N, repeated NP times. Every segment's coordinates are
// checked as they are computed; at the first that is not finite the drawing stops there.
// Column by column, each pixel column gets the vertical span that the segments would cover
// in it, so that the picture is the same (within a pixel) at a cost that follows the plot's
// width plus the ranges of the N / 256 blocks of samples that the run recorded. Nothing is drawn
// of arrays that do not hold N samples.
TraceOutcome DrawTraces(PlotCanvas& canvas, const SimulatedRun& state, TraceMode mode = TraceMode::Automatic);

// The traces of the part of the axis that a view shows, stretched across the drawing area, in
// the same bands and colours: each segment where the view's samples are sparse, otherwise the
// span of each pixel column's samples (from extrema, built over the same arrays), so that the
// cost follows the plot's width whatever N is. The whole view is DrawTraces itself.
TraceOutcome DrawTracesInView(PlotCanvas& canvas, const SimulatedRun& state, const TimeView& view,
                              const SampleExtrema& extrema);

}  // namespace vantelio
