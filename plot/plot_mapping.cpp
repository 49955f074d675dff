/*
 * Converts between plot coordinates, device pixels and physical values with functions that share
 * no state. Samples and voltages become coordinates, then pixels; a read-out goes the other way.
 * Neither np, n nor f may be zero where it divides.
 */
#include "plot/plot_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantelio {
namespace {

// Clamping before the rounding keeps a huge value from overflowing the conversion to int.
int Nearest(double value, int size) {
    const double limit = 4.0 * (size + 1);
    return static_cast<int>(std::lround(std::clamp(value, -limit, limit)));
}

}  // namespace

DevicePoint ToDevice(const PlotGeometry& g, float x, float y) {
    const double px = static_cast<double>(x) * (g.width - 1) / 100;
    const double py = (100 - static_cast<double>(y)) * (g.height - 1) / 100;
    return {Nearest(px, g.width), Nearest(py, g.height)};
}

UserPoint FromDevice(const PlotGeometry& g, double px, double py) {
    // The floor of 1 avoids dividing by zero in an area one pixel wide.
    const double x = px * 100 / std::max(1, g.width - 1);
    const double y = 100 - py * 100 / std::max(1, g.height - 1);
    return {static_cast<float>(x), static_cast<float>(y)};
}

double SegmentX1(std::int32_t i, std::int32_t j, std::int32_t np, std::int32_t n) {
    const double w = 100 / static_cast<double>(np);
    return w * static_cast<double>(i - 1) + (w * static_cast<double>(j)) / static_cast<double>(n);
}

double SegmentX2(std::int32_t i, std::int32_t j, std::int32_t np, std::int32_t n) {
    const double w = 100 / static_cast<double>(np);
    return (w * (static_cast<double>(j) + 1)) / static_cast<double>(n) + w * static_cast<double>(i - 1);
}

// A zero extremum yields infinity or NaN instead of an error, so the caller has to check the
// result.
double TraceY(const TraceBand& band, double v, double extremum) {
    return (v * band.halfHeight) / extremum + band.zeroLine;
}

double DisplayedSeconds(std::int32_t np, double f) {
    return static_cast<double>(np) / f;
}

double TimeAtX(double x, std::int32_t np, double f) {
    return ((x / 100) * static_cast<double>(np)) * 1000000 / f;
}

double VoltageAtY(const TraceBand& band, float y, double extremum) {
    return ((static_cast<double>(y) - band.zeroLine) * extremum) / band.halfHeight;
}

}  // namespace vantelio
