/*
 * Turns a run and a time view into the texts of the axis labels. Tick positions go through the
 * view to plot positions and then to times; one count of decimals is chosen for the whole row
 * before TimeText formats each. The overload without scales passes on the run's own.
 */
#include "plot/axis_numbers.h"

#include <algorithm>
#include <cmath>

#include "core/text/number_text.h"
#include "plot/plot_mapping.h"

namespace vantelio {
std::string TimeText(double microseconds, int decimals, std::string_view separator) {
    if (!std::isfinite(microseconds)) {
        return "non definito";
    }
    std::string text = FormatDigits(microseconds, Digits::Fixed, decimals, separator);
    // The test is on the finished text because rounding decides it: -0.04 with one decimal comes
    // out as minus zero and loses its sign.
    const bool zero = std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
    if (zero && text.front() == '-') {
        text.erase(0, 1);
    }
    return text;
}

AxisNumbers AxisNumbersOf(const SimulatedRun& run, const TimeView& view, std::string_view separator) {
    return AxisNumbersOf(run, view, OwnScales(run), separator);
}

AxisNumbers AxisNumbersOf(const SimulatedRun& run, const TimeView& view, const BandScales& scales,
                          std::string_view separator) {
    AxisNumbers numbers;
    std::array<double, kTimeTicks.size()> times{};
    for (std::size_t k = 0; k < kTimeTicks.size(); ++k) {
        times[k] = TimeAtX(ViewToPlotX(view, kTimeTicks[k]), run.NP, run.f);
    }
    // Decimals enough to tell neighbouring ticks apart (none for 250 usec between them, one for
    // 25, and so on), fewer where the times need fewer: 100, 125, 150, 175, 200.
    const double step = std::fabs(times[1] - times[0]);
    // A step of 2.5 gives 2 - 0 = 2 decimals, 0.25 gives 3. A zero or non-finite step skips the
    // logarithm, whose result could not be converted to int.
    const int most = step > 0 && std::isfinite(step)
                         ? std::clamp(2 - static_cast<int>(std::floor(std::log10(step))), 0, 9)
                         : 0;
    int decimals = 0;
    for (; decimals < most; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        // Stops at the first count that shows the times exactly: steps of 2.5 allow two decimals
        // but settle for one.
        const bool exact = std::all_of(times.begin(), times.end(), [scale](double t) {
            return std::fabs(t * scale - std::round(t * scale)) < 1e-6;
        });
        if (exact) {
            break;
        }
    }
    for (std::size_t k = 0; k < kTimeTicks.size(); ++k) {
        numbers.times[k] = TimeText(times[k], decimals, separator);
    }
    for (std::size_t t = 0; t < kTraceBands.size(); ++t) {
        numbers.scales[t] = FormatNumber(scales[t], NumberPattern::Scientific2, separator) + " V";
    }
    return numbers;
}

std::string TimeAxisText(const AxisNumbers& numbers) {
    std::string text;
    for (const std::string& time : numbers.times) {
        text += (text.empty() ? "" : " ; ") + time;
    }
    return text + " usec";
}

}  // namespace vantelio
