#pragma once

// The two cursors of the plot, without the toolkit. A cursor stands on one sample of the
// displayed periods, numbered u = (i - 1) N + j for sample j of displayed period i, at time
// u x Dt; it keeps its time when the view changes, and a new run takes it to its own sample
// nearest that time, where its displayed periods reach it. The panel "Cursori" gives each
// cursor's time and the arrays' values there, then their differences.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/run/simulated_run.h"

namespace vantelio {

enum class CursorName { A, B };

// The samples of the displayed periods: N x NP (0 where the run has none to show).
std::int64_t DisplayedSamples(const SimulatedRun& run);

// The sample nearest position x of the run's axis (0 to 100 over the displayed periods).
std::int64_t NearestSample(const SimulatedRun& run, double x);
// Where sample u lies on the run's axis, as the traces place it.
double SampleX(const SimulatedRun& run, std::int64_t u);
// Its time in seconds, u x Dt.
double SampleSeconds(const SimulatedRun& run, std::int64_t u);
// The sample nearest a time, if the displayed periods reach it (within half a step of their
// first and last samples).
std::optional<std::int64_t> SampleAtSeconds(const SimulatedRun& run, double seconds);
// Sample u moved by steps, within the displayed periods.
std::int64_t MovedSample(const SimulatedRun& run, std::int64_t u, std::int64_t steps);

struct CursorPanelTexts {
    std::string a;  // "A: t = 25,00 usec ; Vi = 1,000E+01 V ; Vo = 9,000E+00 V"
    std::string b;
    std::string deltaT;   // "Δt = 12,50 usec"
    std::string deltaVo;  // "ΔVo = -1,900E+01 V"
    std::string inverse;  // "1/Δt = 8,000E+01 kHz"
};

// The panel's texts for the cursors placed (an absent one says how to place it).
CursorPanelTexts CursorTexts(const SimulatedRun& run, std::optional<std::int64_t> a,
                             std::optional<std::int64_t> b, std::string_view decimalSeparator);

}  // namespace vantelio
