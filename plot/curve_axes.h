#pragma once

// The axes of the design curve, without the toolkit: the swept value across (linear or
// logarithmic) and percent up, with tick marks at round values and their texts in the locale's
// numbers.

#include <string>
#include <string_view>
#include <vector>

namespace vantelio {

struct CurveAxis {
    double lo = 0;
    double hi = 1;
    bool logarithmic = false;
    // Where a value lies along the axis: 0 at lo, 1 at hi.
    double position(double value) const;
    // The value at a position.
    double valueAt(double position) const;
};

struct Tick {
    double value;
    std::string text;
};

// An axis over the given values (at least one finite; positive ones alone on a logarithmic
// axis), widened to round ends for a linear one; fromZero: a linear axis that starts at 0.
CurveAxis AxisOver(const std::vector<double>& values, bool logarithmic, bool fromZero = false);

// About five to ten ticks at 1, 2 or 5 times a power of ten; on a logarithmic axis the powers of
// ten, with 2 and 5 times them where the axis spans less than three decades.
std::vector<Tick> TicksOf(const CurveAxis& axis, std::string_view decimalSeparator);

}  // namespace vantelio
