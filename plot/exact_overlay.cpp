#include "plot/exact_overlay.h"

#include <cmath>

#include "core/exact/exact_solution.h"
#include "core/measure/edge_measurement.h"
#include "plot/plot_mapping.h"

namespace vantelio {
namespace {

constexpr const TraceBand& kVoBand = BandOf(Trace::Vo);
constexpr int kDash = 6;  // pixel columns drawn, then as many left out
constexpr int kDot = 2;

// The time within its period of a position on the traces' axis: sample j of a displayed period
// stands at j x Dt, and the period ends at T (its last sample).
double TimeInPeriod(double x, const SimulatedRun& run) {
    const double periods = x / 100 * static_cast<double>(run.NP);
    double within = periods - std::floor(periods);
    if (within == 0 && periods > 0) {
        within = 1;
    }
    return within / run.f;
}

}  // namespace

void DrawExactOverlay(PlotCanvas& canvas, const SimulatedRun& run, const TimeView& view, double percent) {
    DrawExactOverlay(canvas, run, view, percent, run.MaxVo);
}

void DrawExactOverlay(PlotCanvas& canvas, const SimulatedRun& run, const TimeView& view, double percent,
                      double voScale) {
    if (run.NP < 1 || run.N < 2 || voScale == 0) {
        return;
    }
    const PlotGeometry g = canvas.plotGeometry();
    const int span = std::max(1, g.width - 1);
    const auto across = [span](int column) { return static_cast<double>(column) * 100 / span; };
    const auto height = [voScale](double v) { return static_cast<float>(TraceY(kVoBand, v, voScale)); };

    // The levels, dotted.
    const double level = percent * run.E / 100;
    for (const double v : {level, -level}) {
        const float y = height(v);
        for (int c = 0; c + 1 < g.width; c += 2 * kDot) {
            canvas.line(static_cast<float>(across(c)), y, static_cast<float>(across(c + kDot - 1)), y,
                        Ink::Level);
        }
    }

    // The exact curve, a segment between neighbouring columns, dashed.
    const ExactSolution exact(run, run.NI);
    double previous = exact.vo(TimeInPeriod(ViewToPlotX(view, across(0)), run));
    for (int c = 1; c < g.width; ++c) {
        const double v = exact.vo(TimeInPeriod(ViewToPlotX(view, across(c)), run));
        if ((c / kDash) % 2 == 0 && std::isfinite(v) && std::isfinite(previous)) {
            canvas.line(static_cast<float>(across(c - 1)), height(previous), static_cast<float>(across(c)),
                        height(v), Ink::Exact);
        }
        previous = v;
    }

    // The measured crossings, in every displayed period the view shows: a small cross.
    const EdgeTimes times = MeasureEdges(run.Vo, run.N, run.D, run.f, run.E, percent);
    const double period = 1 / run.f;
    const double crossSize = 3.0 * 100 / span;
    const float crossHeight = static_cast<float>(3.0 * 100 / std::max(1, g.height - 1));
    // Only the periods the view shows, and only where a period is wide enough for its marks.
    const double np = static_cast<double>(run.NP);
    const auto firstPeriod = static_cast<std::int64_t>(std::max(0.0, std::floor(view.from / 100 * np)));
    const auto lastPeriod = static_cast<std::int64_t>(std::min(np - 1, std::ceil(view.to / 100 * np)));
    if ((lastPeriod - firstPeriod + 1) * 8 > g.width) {
        return;
    }
    const auto mark = [&](double time, double v) {
        for (std::int64_t i = firstPeriod; i <= lastPeriod; ++i) {
            const double x = (static_cast<double>(i) + time / period) * 100 / static_cast<double>(run.NP);
            const double a = PlotToViewX(view, x);
            if (a < -crossSize || a > 100 + crossSize) {
                continue;
            }
            const float y = height(v);
            canvas.line(static_cast<float>(a - crossSize), y - crossHeight, static_cast<float>(a + crossSize),
                        y + crossHeight, Ink::Level);
            canvas.line(static_cast<float>(a - crossSize), y + crossHeight, static_cast<float>(a + crossSize),
                        y - crossHeight, Ink::Level);
        }
    };
    if (times.fall.reached) {
        mark(times.fall.seconds, level);
    }
    if (times.rise.reached) {
        mark((static_cast<double>(run.OffStart) - 1) * run.Dt + times.rise.seconds, -level);
    }
}

}  // namespace vantelio
