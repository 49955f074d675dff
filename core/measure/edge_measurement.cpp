/*
 * Measures fall and rise times by feeding output samples to two level searches, one per phase,
 * then converting the fractional sample positions into seconds and shares of the phase. EdgeScan
 * sets up both searches; MeasureEdges drives them from a whole array, fall first.
 */
#include "core/measure/edge_measurement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/run/transient_simulation.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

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

EdgeScan::EdgeScan(std::int32_t n, double dutyCycle, double frequency, double e, double percent)
    : d(dutyCycle), f(frequency) {
    const double nd = static_cast<double>(n) * d;
    // Returning here keeps the default searches, whose first sample lies after their last: they
    // want no sample, and both times stay not reached.
    if (n < 2 || !std::isfinite(nd) || !(d > 0 && d < 1)) {
        return;
    }
    dt = (1 / f) / static_cast<double>(n);
    const std::int64_t onCount = OnCountOf(n, d);
    riseFirst = OffStartOf(n, d);
    const double level = (percent * e) / 100;
    // Stopping before riseFirst keeps off-phase samples out of the fall search; with riseFirst = 2
    // the range is empty.
    fall = LevelCrossing(2, std::min(onCount, riseFirst - 1), level, true);
    rise = LevelCrossing(riseFirst, n, -level, false);
}

EdgeTimes EdgeScan::times() const {
    EdgeTimes times;
    times.fall = Edge(fall.position(), 0, dt, d / f);
    // The falling edge lies one step before sample riseFirst: with n = 100, f = 1000, riseFirst =
    // 51 and a crossing at 53.5, the time is 3.5 steps of 10 usec, or 35 usec.
    times.rise = Edge(rise.position(), static_cast<double>(riseFirst - 1), dt, (1 - d) / f);
    return times;
}

EdgeTimes MeasureEdges(std::span<const double> vo, std::int32_t n, double d, double f, double e,
                       double percent) {
    EdgeScan scan(n, d, f, e, percent);
    // Clamping n at 0 stops a negative count from wrapping to a huge size.
    if (vo.size() < static_cast<std::size_t>(std::max(n, 0)) + 2) {
        return {};
    }
    for (std::int64_t j = 2; scan.fall.wants(j); ++j) {
        scan.fall.add(j, vo[static_cast<std::size_t>(j)]);
    }
    for (std::int64_t j = scan.riseFirst; scan.rise.wants(j); ++j) {
        scan.rise.add(j, vo[static_cast<std::size_t>(j)]);
    }
    return scan.times();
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
