/*
 * Computes zoomed, panned and selected views of the 0-to-100 axis, returning new views and leaving
 * the given one unchanged. Each new interval goes through PlacedFrom, which keeps its width and
 * shifts it back inside the axis.
 */
#include "plot/time_view.h"

#include <algorithm>
#include <cmath>

namespace vantelio {
namespace {

// An interval of the given width from from on, moved inside 0..100; the whole plot when it is
// not narrower.
TimeView PlacedFrom(double from, double width) {
    if (!(width < 100)) {
        return {};
    }
    // A width of 20 from 90 becomes 80 to 100.
    from = std::clamp(from, 0.0, 100 - width);
    return {from, from + width};
}

}  // namespace

double ViewToPlotX(const TimeView& view, double across) {
    return view.from + across * view.width() / 100;
}

double PlotToViewX(const TimeView& view, double x) {
    return (x - view.from) * 100 / view.width();
}

double NarrowestWidth(std::int32_t n, std::int32_t np) {
    const double samples = static_cast<double>(std::max(1, n)) * static_cast<double>(std::max(1, np));
    // Four sample steps: 200 samples allow a width of 2. The cap at 100 keeps the bounds of the
    // clamp in ZoomedAround in order.
    return std::min(100.0, 4 * 100 / samples);
}

TimeView ZoomedAround(const TimeView& view, double across, double factor, double narrowest) {
    const double width = std::clamp(view.width() * factor, narrowest, 100.0);
    // The x under the position stays under it.
    return PlacedFrom(ViewToPlotX(view, across) - across * width / 100, width);
}

TimeView Panned(const TimeView& view, double share) {
    if (view.whole()) {
        return view;
    }
    return PlacedFrom(view.from + share * view.width(), view.width());
}

TimeView Selected(const TimeView& view, double acrossA, double acrossB, double narrowest) {
    const double a = ViewToPlotX(view, std::clamp(std::min(acrossA, acrossB), 0.0, 100.0));
    const double b = ViewToPlotX(view, std::clamp(std::max(acrossA, acrossB), 0.0, 100.0));
    // A drag that is too short, even a plain click, widens evenly about its middle.
    const double width = std::max(b - a, narrowest);
    return PlacedFrom((a + b) / 2 - width / 2, width);
}

}  // namespace vantelio
