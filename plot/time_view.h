#pragma once

// The interval of the plot's x axis that fills the drawing area: the whole axis (x from 0 to
// 100, as the traces are laid out) or a zoomed part of it. A position across the drawing area
// (0 at the left edge, 100 at the right, like the unzoomed x) maps linearly into the interval.

#include <cstdint>

namespace vantelio {

struct TimeView {
    double from = 0;
    double to = 100;
    bool whole() const { return from <= 0 && to >= 100; }
    double width() const { return to - from; }
};

// The x of the traces at a position across the drawing area, and back.
double ViewToPlotX(const TimeView& view, double across);
double PlotToViewX(const TimeView& view, double x);

// The narrowest interval: 4 sample steps of the NP displayed periods of N samples.
double NarrowestWidth(std::int32_t n, std::int32_t np);

// The view zoomed by factor (below 1 zooms in) around a position across the area, which keeps
// showing the same x; no narrower than narrowest, and the whole axis at most.
TimeView ZoomedAround(const TimeView& view, double across, double factor, double narrowest);
// The view moved by a share of its width (negative: to the left), within the axis.
TimeView Panned(const TimeView& view, double share);
// The part of the view between two positions across the area, widened about its middle to
// the narrowest interval where it is narrower.
TimeView Selected(const TimeView& view, double acrossA, double acrossB, double narrowest);

}  // namespace vantelio
