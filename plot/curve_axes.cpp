/*
 * Builds the axes of a curve and their tick marks, linear or logarithmic. AxisOver takes the range
 * from the values, TicksOf places round ticks within it, and CurveAxis converts between values and
 * fractions of the axis length. RoundStep serves both the linear range and its ticks.
 */
#include "plot/curve_axes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text/number_text.h"

namespace vantelio {
namespace {

double Axis(double value, bool logarithmic) {
    return logarithmic ? std::log10(value) : value;
}

// The round step for a span: 1, 2 or 5 times a power of ten, about a sixth of it.
double RoundStep(double span) {
    // The span must be above zero. A span of 10 gives 1.67, rounded up to 2; a span of 50 gives
    // 8.33, past 5, so the step is 10.
    const double raw = span / 6;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (raw <= m * power) {
            return m * power;
        }
    }
    return 10 * power;
}

std::string TickText(double value, std::string_view separator) {
    // Six significant digits at most, so that 0.30000000000000004 reads 0,3.
    std::string text = FormatDigits(value, Digits::Significant, 6, separator);
    // A linear axis from 0 starts at ceil(-1e-9), which is minus zero.
    return text == "-0" ? "0" : text;
}

}  // namespace

double CurveAxis::position(double value) const {
    const double a = Axis(lo, logarithmic);
    const double b = Axis(hi, logarithmic);
    // An axis without width puts values in the middle instead of dividing by zero.
    return b == a ? 0.5 : (Axis(value, logarithmic) - a) / (b - a);
}

double CurveAxis::valueAt(double p) const {
    const double a = Axis(lo, logarithmic);
    const double b = Axis(hi, logarithmic);
    // Interpolates in the logarithm where the axis has one: halfway from 1 to 100 is 10.
    const double x = a + (b - a) * p;
    return logarithmic ? std::pow(10.0, x) : x;
}

CurveAxis AxisOver(const std::vector<double>& values, bool logarithmic, bool fromZero) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    for (const double v : values) {
        if (std::isfinite(v) && (!logarithmic || v > 0)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    // With no usable value lo is still above hi, and a default range stands in.
    if (!(lo <= hi)) {
        return {logarithmic ? 1.0 : 0.0, logarithmic ? 10.0 : 1.0, logarithmic};
    }
    if (fromZero) {
        lo = std::min(lo, 0.0);
    }
    if (logarithmic) {
        if (lo == hi) {
            return {lo / 2, hi * 2, true};
        }
        return {lo, hi, true};
    }
    if (lo == hi) {
        // Equal ends would give a zero step: 4 alone becomes 2 to 6, and 0 becomes -1 to 1.
        const double half = lo == 0 ? 1 : std::fabs(lo) / 2;
        return {lo - half, hi + half, false};
    }
    const double step = RoundStep(hi - lo);
    // Ends move outwards to multiples of the step: 3 to 47 has step 10 and becomes 0 to 50.
    return {std::floor(lo / step) * step, std::ceil(hi / step) * step, false};
}

std::vector<Tick> TicksOf(const CurveAxis& axis, std::string_view separator) {
    std::vector<Tick> ticks;
    const double tolerance = 1e-9;
    if (axis.logarithmic) {
        const double decades = std::log10(axis.hi / axis.lo);
        // The shorter the range, the denser the ticks: 2 to 50 spans 1.4 decades and gets 2, 5,
        // 10, 20, 50.
        const std::vector<double> multiples =
            decades < 1 ? std::vector<double>{1, 1.5, 2, 3, 4, 5, 6, 7, 8, 9}
                        : (decades < 3 ? std::vector<double>{1, 2, 5} : std::vector<double>{1});
        for (double power = std::pow(10.0, std::floor(std::log10(axis.lo)));
             power <= axis.hi * (1 + tolerance); power *= 10) {
            for (const double m : multiples) {
                const double v = m * power;
                if (v >= axis.lo * (1 - tolerance) && v <= axis.hi * (1 + tolerance)) {
                    ticks.push_back({v, TickText(v, separator)});
                }
            }
        }
        return ticks;
    }
    const double step = RoundStep(axis.hi - axis.lo);
    // The tolerance keeps end ticks that rounding would push just outside. Multiplying a whole k
    // by the step avoids adding up rounding errors.
    for (double k = std::ceil(axis.lo / step - tolerance); k * step <= axis.hi + step * tolerance; ++k) {
        const double v = k * step;
        ticks.push_back({v, TickText(v, separator)});
    }
    return ticks;
}

}  // namespace vantelio
