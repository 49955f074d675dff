/*
 * Converts between a position on the plot's axis, a time and a sample number counted from 1 across
 * the displayed periods, and words what the two cursors show. DisplayedSamples gives the upper
 * bound that NearestSample, SampleAtSeconds and MovedSample work to. The run's arrays cover one
 * period, so a sample number is folded into 1..N before CursorTexts reads them.
 */
#include "plot/sample_cursors.h"

#include <algorithm>
#include <cmath>

#include "core/text/number_text.h"
#include "plot/axis_numbers.h"
#include "plot/plot_mapping.h"

namespace vantelio {
namespace {

// Microseconds with decimals enough to tell neighbouring samples apart: two at least, more
// where a step is shorter than a hundredth of a microsecond.
int TimeDecimals(double dt) {
    const double step = dt * 1e6;
    if (!(step > 0) || !std::isfinite(step)) {
        return 2;
    }
    // A step of 0.0025 usec gives 2.6, rounded up to 3 decimals. The 1e-9 keeps a step of exactly
    // 0.001 at 3 where the logarithm comes out a hair above it.
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 2, 12);
}

std::string Microseconds(double seconds, int decimals, std::string_view separator) {
    const double us = seconds * 1e6;
    return std::isfinite(us) ? TimeText(us, decimals, separator) + " usec"
                             : TimeText(us, decimals, separator);
}

std::string Volts(double v, std::string_view separator) {
    return FormatNumber(v, NumberPattern::Scientific3, separator) + " V";
}

// With N = 100, sample 250 is index 50 and sample 200 is index 100, not 0: hence the shift by one
// before and after the remainder.
std::size_t IndexOf(const SimulatedRun& run, std::int64_t u) {
    return static_cast<std::size_t>((u - 1) % run.N + 1);
}

}  // namespace

std::int64_t DisplayedSamples(const SimulatedRun& run) {
    if (run.N < 1 || run.NP < 1 || !CoversSamples(run)) {
        return 0;
    }
    return std::int64_t{run.N} * run.NP;
}

// Clamps instead of refusing: a position off either end gives the first or last sample. With no
// samples to show it still gives 1, so a caller has to ask DisplayedSamples first.
std::int64_t NearestSample(const SimulatedRun& run, double x) {
    const std::int64_t total = DisplayedSamples(run);
    const double u = std::round(x / 100 * static_cast<double>(total));
    if (!(u >= 1)) {
        return 1;
    }
    // Compared as doubles before the cast, because converting a value beyond the 64-bit range is
    // undefined.
    return u >= static_cast<double>(total) ? total : static_cast<std::int64_t>(u);
}

// With N = 100 and NP = 5, sample 250 is i = 3, j = 50, which lies at 40 + 10 = 50.
double SampleX(const SimulatedRun& run, std::int64_t u) {
    const auto i = static_cast<std::int32_t>((u - 1) / run.N + 1);
    const auto j = static_cast<std::int32_t>((u - 1) % run.N + 1);
    return SegmentX1(i, j, run.NP, run.N);
}

double SampleSeconds(const SimulatedRun& run, std::int64_t u) {
    return static_cast<double>(u) * run.Dt;
}

std::optional<std::int64_t> SampleAtSeconds(const SimulatedRun& run, double seconds) {
    const std::int64_t total = DisplayedSamples(run);
    if (total == 0 || !(run.Dt > 0)) {
        return std::nullopt;
    }
    const double u = std::round(seconds / run.Dt);
    // Refuses where NearestSample would clamp: of 500 samples, a time of 500.4 steps gives 500 and
    // one of 500.6 gives none. The negated test also turns away NaN.
    if (!(u >= 1) || u > static_cast<double>(total)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(u);
}

std::int64_t MovedSample(const SimulatedRun& run, std::int64_t u, std::int64_t steps) {
    // The inner maximum keeps the upper bound at 1 or more for a run with no samples, as
    // std::clamp needs its bounds in order.
    return std::clamp<std::int64_t>(u + steps, 1, std::max<std::int64_t>(1, DisplayedSamples(run)));
}

CursorPanelTexts CursorTexts(const SimulatedRun& run, std::optional<std::int64_t> a,
                             std::optional<std::int64_t> b, std::string_view separator) {
    const int decimals = TimeDecimals(run.Dt);
    const auto cursor = [&](const char* name, std::optional<std::int64_t> u, const char* howTo) {
        if (!u) {
            return std::string(name) + ": " + howTo;
        }
        // The cursor must lie within 1 to DisplayedSamples(run); it is not checked again here.
        const std::size_t k = IndexOf(run, *u);
        return std::string(name) + ": t = " + Microseconds(SampleSeconds(run, *u), decimals, separator) +
               " ; Vi = " + Volts(run.Vi[k], separator) + " ; Vo = " + Volts(run.Vo[k], separator);
    };
    CursorPanelTexts texts;
    texts.a = cursor("A", a, "clic sul grafico");
    texts.b = cursor("B", b, "Maiusc + clic sul grafico");
    if (!a || !b) {
        texts.deltaT = "Δt = –";
        texts.deltaVo = "ΔVo = –";
        texts.inverse = "1/Δt = –";
        return texts;
    }
    // The difference of the sample numbers, in steps: the exact distance of the two samples.
    const double dt = static_cast<double>(*b - *a) * run.Dt;
    texts.deltaT = "Δt = " + Microseconds(dt, decimals, separator);
    texts.deltaVo = "ΔVo = " + Volts(run.Vo[IndexOf(run, *b)] - run.Vo[IndexOf(run, *a)], separator);
    // A frequency has no sign: where B stands before A, the size, and which comes first.
    if (dt == 0) {
        texts.inverse = "1/Δt = non definito";
    } else if (dt > 0) {
        // 1 / dt is in hertz: 12.5 usec gives 80000, shown as 80 kHz.
        texts.inverse =
            "1/Δt = " + FormatNumber((1 / dt) / 1000, NumberPattern::Scientific3, separator) + " kHz";
    } else {
        texts.inverse = "1/|Δt| = " + FormatNumber((1 / -dt) / 1000, NumberPattern::Scientific3, separator) +
                        " kHz (B prima di A)";
    }
    return texts;
}

}  // namespace vantelio
