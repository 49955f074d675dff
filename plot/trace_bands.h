#pragma once

// The two traces of the plot. Each has a band of the plot's height: its zero line, the height
// its largest magnitude reaches above or below that line, its colour and the lowest height at
// which the read-out refers to it. Everything that places, colours or selects a trace reads it
// from here.

#include <array>
#include <cstdint>

namespace vantelio {

enum class Trace { None, Vi, Vo };

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

struct TraceBand {
    Trace trace;
    double zeroLine;     // plot height of 0 V
    double halfHeight;   // plot height of the largest magnitude above the zero line
    Rgb colour;          // trace, zero line and the radio button that names the trace
    float selectedFrom;  // the read-out refers to the first band whose value y reaches
};

// In the order in which the read-out tries them: Vi in the upper fifth, Vo below it down to
// the bottom margin.
inline constexpr std::array<TraceBand, 2> kTraceBands{{
    {Trace::Vi, 80, 18, {255, 0, 0}, 80.0f},
    {Trace::Vo, 40, 36, {0, 0, 255}, 0.1f},
}};

constexpr const TraceBand& BandOf(Trace trace) {
    return trace == Trace::Vi ? kTraceBands[0] : kTraceBands[1];
}

}  // namespace vantelio
