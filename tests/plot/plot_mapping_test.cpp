// The plot mapping, its inverse and the read-out, without the toolkit.

#include "plot/plot_mapping.h"

#include <gtest/gtest.h>

#include <string>

#include "plot/cursor_readout.h"

namespace vantelio {
namespace {

// Checks the arithmetic between plot coordinates, pixels, voltages and times against worked
// values, then the tooltip text built on it. User coordinates run from 0 to 100 with y upwards,
// while pixel rows count downwards from the top. The read-out cases use a small hand-filled run,
// so no simulation is needed.
constexpr PlotGeometry kPlot{997, 605};

TEST(PlotMapping, UserToDeviceAndBack) {
    // The last pixel is size minus one, so x = 25 gives 0.25 * 996 = 249, and y = 80 gives 0.2 *
    // 604 = 120.8, rounded to 121. Unclamped, the last case would be -9960, -5436.
    const struct {
        float x, y;
        int px, py;
    } cases[] = {
        {0, 100, 0, 0},     {100, 0, 996, 604},  {50, 50, 498, 302},
        {25, 80, 249, 121}, {100, 40, 996, 362}, {-1000, 1000, -3992, -2424},  // clamped far off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const DevicePoint p = ToDevice(kPlot, c.x, c.y);
        EXPECT_EQ(p.x, c.px);
        EXPECT_EQ(p.y, c.py);
    }
    const UserPoint corner = FromDevice(kPlot, 996, 604);
    EXPECT_EQ(corner.x, 100.0f);
    EXPECT_EQ(corner.y, 0.0f);
    const UserPoint middle = FromDevice(kPlot, 498, 302);
    EXPECT_EQ(middle.x, 50.0f);
    EXPECT_EQ(middle.y, 50.0f);
}

TEST(PlotMapping, TraceBands) {
    const TraceBand& vi = BandOf(Trace::Vi);
    const TraceBand& vo = BandOf(Trace::Vo);
    // Vi is centred on y = 80 with 18 units for its maximum, Vo on 40 with 36.
    EXPECT_EQ(TraceY(vi, 10, 10), 98);
    EXPECT_EQ(TraceY(vi, 0, 10), 80);
    EXPECT_EQ(TraceY(vi, -10, 10), 62);
    EXPECT_EQ(TraceY(vo, 9, 9), 76);
    EXPECT_EQ(TraceY(vo, -9, 9), 4);
    EXPECT_EQ(VoltageAtY(vi, 98, 10), 10);
    EXPECT_EQ(VoltageAtY(vo, 4, 9), -9);
    EXPECT_EQ(VoltageAtY(vo, 79.9f, 9), 9.975000381469727);  // y arrives in single precision
    // Ten periods of 100 usec span the axis, so a quarter of it is 250 usec.
    EXPECT_EQ(TimeAtX(25, 10, 10e3), 250);
    EXPECT_EQ(TimeAtX(100, 10, 10e3), 1000);
}

// Two samples per period: Max |Vi| = 10, Max |Vo| = 9, at 10 kHz with ten displayed periods.
SimulatedRun TwoSamples(double f = 10e3) {
    SimulatedRun s;
    s.N = 2;
    s.NP = 10;
    s.f = f;
    s.Vi = {0, 10, 0, 0};
    s.Vo = {0, 9, -9, 0};
    s.MaxVi = 10;
    s.MaxVo = 9;
    s.MinVo = -9;
    return s;
}

// Vi at y = 90 reads (90 - 80) / 18 * 10 = 5.56 V. The band changes between 79.9 and 80, whatever
// was selected before.
TEST(CursorReadout, SelectsByBandAndWritesTheTooltip) {
    const struct {
        float x, y;
        Trace before;
        Trace selected;
        bool hasText;
        const char* text;
    } cases[] = {
        {25, 90, Trace::None, Trace::Vi, true, "t= 250,00usec ; Vi(t) = 5,56E+00V"},
        {0, 80, Trace::Vo, Trace::Vi, true, "t= 0,00usec ; Vi(t) = 0,00E+00V"},
        {100, 79.9f, Trace::Vi, Trace::Vo, true, "t= 1000,00usec ; Vo(t) = 9,98E+00V"},
        {50, 0.1f, Trace::None, Trace::Vo, true, "t= 500,00usec ; Vo(t) = -9,97E+00V"},
        // The bottom strip keeps the selection, and reads the selected trace.
        {50, 0.05f, Trace::Vi, Trace::Vi, true, "t= 500,00usec ; Vi(t) = -4,44E+01V"},
        {50, 0.05f, Trace::None, Trace::None, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        SimulatedRun s = TwoSamples();
        const Readout r = ReadCursor(s, c.x, c.y, c.before, ",");
        EXPECT_EQ(r.selected, c.selected);
        EXPECT_EQ(r.hasText, c.hasText);
        EXPECT_EQ(r.text, c.text);
    }
}

TEST(CursorReadout, WithoutATimeThatADoubleHolds) {
    // With f = 0 the period has no finite length, at x = 0 or elsewhere; the voltage is still
    // read.
    SimulatedRun s = TwoSamples(0);
    EXPECT_EQ(ReadCursor(s, 0, 90, Trace::None, ",").text, "t= non definito ; Vi(t) = 5,56E+00V");
    EXPECT_EQ(ReadCursor(s, 100, 50, Trace::None, ".").text, "t= non definito ; Vo(t) = 2.50E+00V");
}

// The read-out reads the run's own time axis and extremum, whatever its arrays hold.
TEST(CursorReadout, ReadsTheRunsOwnAxisAndScale) {
    SimulatedRun s = TwoSamples(20e3);
    // Differs from the 10 V peak in Vi on purpose: the expected 2.78 V is 10 / 18 * 5.
    s.MaxVi = 5;
    EXPECT_EQ(ReadCursor(s, 25, 90, Trace::None, ",").text, "t= 125,00usec ; Vi(t) = 2,78E+00V");
    // Empty arrays must give the same text, as the voltage comes from the cursor's height and not
    // from a sample.
    s.Vi.clear();
    s.Vo.clear();
    EXPECT_EQ(ReadCursor(s, 25, 90, Trace::None, ",").text, "t= 125,00usec ; Vi(t) = 2,78E+00V");
}

}  // namespace
}  // namespace vantelio
