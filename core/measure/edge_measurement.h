#pragma once

// The fall and rise times of the output over the last simulated period, measured on the samples
// that the plot draws and on the plot's own time axis:
//
// - sample j of the period stands at t = j x Dt from the period's start, Dt = (1 / f) / N;
// - each edge of the input is the start of the first step of its phase: the rising edge at
//   t = 0, the falling edge at t = (OffStart - 1) x Dt;
// - the fall time runs from the rising edge until Vo first comes down to p % of E, the rise
//   time from the falling edge until Vo first comes back up to -p % of E;
// - the crossing is interpolated linearly between the two samples of the phase that bracket it.
//   The samples searched are those the arrays hold of each phase after the run: on-phase
//   samples 2 to min(OnCount, OffStart - 1) (sample 1 holds the copy of sample N), off-phase
//   samples OffStart to N. A level that the phase does not cross from its far side, because its
//   first sample is already past the level or because no sample reaches it, is not reached.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantelio {

struct EdgeTime {
    bool reached = false;
    double seconds = 0;  // from the edge
    double share = 0;    // of the phase's length, ton = D / f or toff = (1 - D) / f, as a fraction
};

struct EdgeTimes {
    EdgeTime fall;  // after the rising edge, down to p % of E
    EdgeTime rise;  // after the falling edge, up to -p % of E
};

// vo: the output of a completed run, indices 0 to N + 1; d, f and e the run's D, f and E;
// percent the level p (0 < p < 100). Nothing is reached where the arrays do not cover N.
EdgeTimes MeasureEdges(std::span<const double> vo, std::int32_t n, double d, double f, double e,
                       double percent);

// "2,17 usec = 4,34 % di ton", or "non raggiunto"; phase is "ton" or "toff".
std::string EdgeTimeText(const EdgeTime& time, std::string_view phase, std::string_view decimalSeparator);

}  // namespace vantelio
