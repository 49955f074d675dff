#pragma once

// The plot's coordinates, without the toolkit: user coordinates run from (0, 0) at the lower
// left to (100, 100) at the upper right of the drawing area; x = 100 falls on the last pixel
// column and y = 0 on the last pixel row, so the marks on the right and bottom edges show.

#include <cstdint>

#include "plot/trace_bands.h"

namespace vantelio {

struct PlotGeometry {
    int width;  // drawing area in device pixels
    int height;
};

struct DevicePoint {
    int x;
    int y;
};

struct UserPoint {
    float x;
    float y;
};

// Device pixel of a point in user coordinates (nearest pixel, clamped to a few plot sizes
// beyond the edges so that far-off points stay representable).
DevicePoint ToDevice(const PlotGeometry& geometry, float x, float y);

// User coordinates of a device position, as the single-precision numbers the read-out gets.
UserPoint FromDevice(const PlotGeometry& geometry, double px, double py);

// The trace formulas, in doubles and in the written order. Sample j (1..N) of displayed
// period i (1..NP): x1 = (100 / NP)(i - 1) + ((100 / NP) j) / N, and x2 of the segment that
// starts there = ((100 / NP)(j + 1)) / N + (100 / NP)(i - 1).
double SegmentX1(std::int32_t i, std::int32_t j, std::int32_t np, std::int32_t n);
double SegmentX2(std::int32_t i, std::int32_t j, std::int32_t np, std::int32_t n);
// Height of voltage v in a band: (v x half-height) / extremum + zero line.
double TraceY(const TraceBand& band, double v, double extremum);

// The inverse, as the read-out computes it: time [us] at x, ((x / 100) NP) 1000000 / f, and
// the voltage at height y in a band, ((y - zero line) x extremum) / half-height.
double TimeAtX(double x, std::int32_t np, double f);
// The time the whole x axis spans, NP / f [s]: x = 100 lies there.
double DisplayedSeconds(std::int32_t np, double f);
double VoltageAtY(const TraceBand& band, float y, double extremum);

}  // namespace vantelio
