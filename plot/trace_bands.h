#pragma once

// The traces of the plot, one row each: everything that places, colours, draws, selects or
// reads a trace reads it from here. Each has a band of the plot's height (its zero line and the
// height its largest magnitude reaches above or below that line), its colour, the lowest height
// at which the read-out refers to it, its name, and where a run's record holds its samples, its
// largest magnitude and its range within the recorded block ranges.

#include <array>
#include <cstdint>
#include <vector>

#include "core/run/simulated_run.h"
#include "core/run/trace_ranges.h"

namespace vantelio {

enum class Trace { None, Vi, Vo };

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

struct TraceBand {
    Trace trace;
    double zeroLine;                 // plot height of 0 V
    double halfHeight;               // plot height of the largest magnitude above the zero line
    Rgb colour;                      // trace, zero line and the radio button that names the trace
    float selectedFrom;              // the read-out refers to the first band whose value y reaches
    const char* name;                // "Vi", as the read-out writes it
    Samples SimulatedRun::*samples;  // indices 0 to N + 1
    double SimulatedRun::*extremum;  // largest magnitude over samples 1..N
    double TraceRanges::*lo;         // smallest and largest value in a range of samples
    double TraceRanges::*hi;
};

// In the order in which they are drawn and the read-out tries them: Vi in the upper fifth, Vo
// below it down to the bottom margin.
inline constexpr std::array<TraceBand, 2> kTraceBands{{
    {Trace::Vi,
     80,
     18,
     {255, 0, 0},
     80.0f,
     "Vi",
     &SimulatedRun::Vi,
     &SimulatedRun::MaxVi,
     &TraceRanges::viLo,
     &TraceRanges::viHi},
    {Trace::Vo,
     40,
     36,
     {0, 0, 255},
     0.1f,
     "Vo",
     &SimulatedRun::Vo,
     &SimulatedRun::MaxVo,
     &TraceRanges::voLo,
     &TraceRanges::voHi},
}};

// The magnitude that reaches each band's full height, in kTraceBands order.
using BandScales = std::array<double, kTraceBands.size()>;

inline BandScales OwnScales(const SimulatedRun& run) {
    BandScales scales{};
    for (std::size_t t = 0; t < kTraceBands.size(); ++t) {
        scales[t] = run.*kTraceBands[t].extremum;
    }
    return scales;
}

// A trace's row in kTraceBands (and in BandScales).
constexpr std::size_t BandIndex(Trace trace) {
    return trace == Trace::Vi ? 0 : 1;
}

constexpr const TraceBand& BandOf(Trace trace) {
    return kTraceBands[BandIndex(trace)];
}

}  // namespace vantelio
