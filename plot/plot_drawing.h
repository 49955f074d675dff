#pragma once

// What the plot draws, without the toolkit: the tick marks, the two zero lines and the traces,
// through a canvas that takes lines in plot coordinates and, for dense traces, pixel columns.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "core/measure/sample_extrema.h"
#include "core/run/simulated_run.h"
#include "core/run/trace_status.h"
#include "plot/plot_mapping.h"
#include "plot/time_view.h"

namespace vantelio {

// The most runs kept as references beside the run shown.
inline constexpr int kMaxReferences = 4;

// The default drawing colour, a trace's colour, the exact solution's and the measuring levels';
// then, from FirstReference on, the Vi and Vo colours of each reference (ReferenceInk).
enum class Ink { Default, Vi, Vo, Exact, Level, FirstReference };

constexpr Ink InkOf(Trace trace) {
    return trace == Trace::Vi ? Ink::Vi : (trace == Trace::Vo ? Ink::Vo : Ink::Default);
}

// The lighter colour of a trace of reference k (0 to kMaxReferences - 1, 0 the newest); k =
// kMaxReferences is the faintest, the run shown before a tuning drag.
constexpr Ink ReferenceInk(Trace trace, int k) {
    return static_cast<Ink>(static_cast<int>(Ink::FirstReference) + 2 * k + (trace == Trace::Vo ? 1 : 0));
}
// For a reference's ink, its k; -1 for the others.
constexpr int ReferenceOf(Ink ink) {
    const int k = static_cast<int>(ink) - static_cast<int>(Ink::FirstReference);
    return k >= 0 && k < 2 * (kMaxReferences + 1) ? k / 2 : -1;
}

// How a run's traces are drawn: in which inks, and which magnitude reaches each band's full
// height (kTraceBands order). A run alone has its own extrema and the trace colours; beside
// references, every run shares the largest magnitude of them all.
struct TraceLook {
    BandScales scales;
    std::array<Ink, kTraceBands.size()> inks;
};
TraceLook OwnLook(const SimulatedRun& run);
// Beside references: the scales widened to another run's extrema; the look of the run shown
// with shared scales; and the look of reference k of count, the oldest first (the newest is
// the darkest).
BandScales WidenedScales(BandScales scales, const SimulatedRun& other);
TraceLook SharedLook(const BandScales& scales);
TraceLook ReferenceLook(std::size_t k, std::size_t count, const BandScales& scales);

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
TraceOutcome DrawTraces(PlotCanvas& canvas, const SimulatedRun& state, const TraceLook& look,
                        TraceMode mode = TraceMode::Automatic);

// The traces of the part of the axis that a view shows, stretched across the drawing area, in
// the same bands and colours: each segment where the view's samples are sparse, otherwise the
// span of each pixel column's samples (from extrema, built over the same arrays), so that the
// cost follows the plot's width whatever N is. The whole view is DrawTraces itself.
TraceOutcome DrawTracesInView(PlotCanvas& canvas, const SimulatedRun& state, const TimeView& view,
                              const SampleExtrema& extrema);
TraceOutcome DrawTracesInView(PlotCanvas& canvas, const SimulatedRun& state, const TimeView& view,
                              const SampleExtrema& extrema, const TraceLook& look);

// A run kept as a reference beside the run shown: its record, and the extrema over its arrays
// that its drawing takes.
struct ReferenceTrace {
    RunRecord run;
    std::shared_ptr<const SampleExtrema> extrema;
};

// Each band's scale for a run beside references: the largest magnitude of them all.
BandScales SharedScales(const SimulatedRun& run, std::span<const ReferenceTrace> references);

// The references, the oldest lowest, then the run's traces over them, on shared scales (on the
// run's own without references). extrema: over the run's arrays, for a zoomed view; without
// them the whole axis is drawn.
// before: the run shown before a tuning drag, if any, drawn first and faintest, its magnitudes
// in the shared scales.
TraceOutcome DrawRunWithReferences(PlotCanvas& canvas, const SimulatedRun& run, const TimeView& view,
                                   const SampleExtrema* extrema, std::span<const ReferenceTrace> references,
                                   const ReferenceTrace* before = nullptr);

// A reference run under the traces of the run shown, on the shown run's time axis: its samples
// at their own times (its own f and Dt), the part the view shows, clipped to the shown run's
// span. Column by column where its samples are dense, from extrema over its arrays.
TraceOutcome DrawReference(PlotCanvas& canvas, const SimulatedRun& reference, const SimulatedRun& shown,
                           const TimeView& view, const SampleExtrema& extrema, const TraceLook& look);

}  // namespace vantelio
