#include "plot/time_view.h"

#include <algorithm>
#include <cmath>

namespace vantelio {
namespace {

// An interval of the given width about centre, moved inside 0..100.
TimeView Placed(double centre, double width) {
    if (!(width < 100)) {
        return {};
    }
    double from = centre - width / 2;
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
    return std::min(100.0, 4 * 100 / samples);
}

TimeView ZoomedAround(const TimeView& view, double across, double factor, double narrowest) {
    const double width = std::clamp(view.width() * factor, narrowest, 100.0);
    if (!(width < 100)) {
        return {};
    }
    // The x under the position stays under it.
    const double x = ViewToPlotX(view, across);
    double from = x - across * width / 100;
    from = std::clamp(from, 0.0, 100 - width);
    return {from, from + width};
}

TimeView Panned(const TimeView& view, double share) {
    if (view.whole()) {
        return view;
    }
    const double width = view.width();
    const double from = std::clamp(view.from + share * width, 0.0, 100 - width);
    return {from, from + width};
}

TimeView Selected(const TimeView& view, double acrossA, double acrossB, double narrowest) {
    const double a = ViewToPlotX(view, std::clamp(std::min(acrossA, acrossB), 0.0, 100.0));
    const double b = ViewToPlotX(view, std::clamp(std::max(acrossA, acrossB), 0.0, 100.0));
    return Placed((a + b) / 2, std::max(b - a, narrowest));
}

}  // namespace vantelio
