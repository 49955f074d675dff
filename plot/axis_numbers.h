#pragma once

// The numbers of the plot's axes, without the toolkit: the times of the five tick marks of the
// bottom edge (of the zoomed interval, when zoomed), and each band's scale, the largest
// magnitude of its trace as the band is drawn. The window shows them as labels, and the figures
// carry the same.

#include <array>
#include <string>
#include <string_view>

#include "core/run/simulated_run.h"
#include "plot/time_view.h"
#include "plot/trace_bands.h"

namespace vantelio {

// The positions across the drawing area of the bottom edge's tick marks.
inline constexpr std::array<double, 5> kTimeTicks{0, 25, 50, 75, 100};

struct AxisNumbers {
    std::array<std::string, kTimeTicks.size()> times;    // in usec, as few decimals as tell them apart
    std::array<std::string, kTraceBands.size()> scales;  // "1,00E+01 V", in kTraceBands order
};

AxisNumbers AxisNumbersOf(const SimulatedRun& run, const TimeView& view, std::string_view decimalSeparator);
// With the bands' scales shared with reference traces.
AxisNumbers AxisNumbersOf(const SimulatedRun& run, const TimeView& view, const BandScales& scales,
                          std::string_view decimalSeparator);

// A time in microseconds with the given decimals and separator, without a minus sign where it
// shows as zero; "non definito" where a double holds none. For the axis and the cursors alike.
std::string TimeText(double microseconds, int decimals, std::string_view decimalSeparator);

// "0 ; 250 ; 500 ; 750 ; 1000 usec": the times as one text, for a screen reader (the decimal
// separator may be a comma).
std::string TimeAxisText(const AxisNumbers& numbers);

}  // namespace vantelio
