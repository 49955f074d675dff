#include "core/measure/edge_measurement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/run/transient_simulation.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

// The fractional sample position at which samples first..last cross level coming from above
// (falling) or from below (rising); nothing when the first sample is already past it or no
// sample reaches it.
std::optional<double> Crossing(std::span<const double> vo, std::int64_t first, std::int64_t last,
                               double level, bool falling) {
    if (first > last) {
        return std::nullopt;
    }
    auto past = [&](double v) { return falling ? v <= level : v >= level; };
    if (past(vo[static_cast<std::size_t>(first)])) {
        return std::nullopt;
    }
    for (std::int64_t j = first + 1; j <= last; ++j) {
        const double after = vo[static_cast<std::size_t>(j)];
        if (past(after)) {
            const double before = vo[static_cast<std::size_t>(j - 1)];
            return static_cast<double>(j - 1) + (before - level) / (before - after);
        }
    }
    return std::nullopt;
}

EdgeTime Edge(std::optional<double> position, double edgePosition, double dt, double phaseLength) {
    EdgeTime time;
    if (!position) {
        return time;
    }
    time.seconds = (*position - edgePosition) * dt;
    time.share = time.seconds / phaseLength;
    time.reached = std::isfinite(time.seconds) && std::isfinite(time.share);
    return time;
}

}  // namespace

EdgeTimes MeasureEdges(std::span<const double> vo, std::int32_t n, double d, double f, double e,
                       double percent) {
    EdgeTimes times;
    const double nd = static_cast<double>(n) * d;
    if (n < 2 || vo.size() < static_cast<std::size_t>(n) + 2 || !std::isfinite(nd) || !(d > 0 && d < 1)) {
        return times;
    }
    const double dt = (1 / f) / static_cast<double>(n);
    const std::int64_t onCount = OnCountOf(n, d);
    const std::int64_t offStart = OffStartOf(n, d);
    const double level = (percent * e) / 100;
    times.fall = Edge(Crossing(vo, 2, std::min(onCount, offStart - 1), level, true), 0, dt, d / f);
    times.rise =
        Edge(Crossing(vo, offStart, n, -level, false), static_cast<double>(offStart - 1), dt, (1 - d) / f);
    return times;
}

std::string EdgeTimeText(const EdgeTime& time, std::string_view phase, std::string_view decimalSeparator) {
    if (!time.reached) {
        return "non raggiunto";
    }
    return FormatNumber(time.seconds * 1e6, NumberPattern::Fixed2, decimalSeparator) +
           " usec = " + FormatNumber(time.share * 100, NumberPattern::Fixed2, decimalSeparator) + " % di " +
           std::string(phase);
}

}  // namespace vantelio
