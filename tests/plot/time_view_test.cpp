#include "plot/time_view.h"

#include <gtest/gtest.h>

namespace vantelio {
namespace {

TEST(TimeView, MapsPositionsAcrossTheAreaIntoTheInterval) {
    const struct {
        TimeView view;
        double across;
        double x;
    } cases[] = {
        {{0, 100}, 37.5, 37.5}, {{10, 20}, 0, 10},      {{10, 20}, 100, 20},
        {{10, 20}, 50, 15},     {{40, 40.5}, 20, 40.1}, {{99, 100}, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.across);
        EXPECT_NEAR(ViewToPlotX(c.view, c.across), c.x, 1e-12);
        EXPECT_NEAR(PlotToViewX(c.view, c.x), c.across, 1e-9);
    }
}

TEST(TimeView, ZoomKeepsTheTimeUnderTheCursorAndStaysWithinTheAxis) {
    const double narrowest = NarrowestWidth(1000, 10);  // 4 samples of 10 000
    EXPECT_DOUBLE_EQ(narrowest, 0.04);
    const TimeView in = ZoomedAround({}, 30, 0.5, narrowest);
    EXPECT_DOUBLE_EQ(in.width(), 50);
    EXPECT_DOUBLE_EQ(ViewToPlotX(in, 30), 30);
    const TimeView deeper = ZoomedAround(in, 80, 0.8, narrowest);
    EXPECT_DOUBLE_EQ(ViewToPlotX(deeper, 80), ViewToPlotX(in, 80));
    // No narrower than 4 samples; no wider than the axis, which is then the whole view.
    EXPECT_NEAR(ZoomedAround(in, 50, 1e-9, narrowest).width(), narrowest, 1e-12);
    EXPECT_TRUE(ZoomedAround(in, 50, 10, narrowest).whole());
    // Near an end the interval stays inside the axis.
    const TimeView edge = ZoomedAround({90, 100}, 100, 1.5, narrowest);
    EXPECT_DOUBLE_EQ(edge.to, 100);
    EXPECT_DOUBLE_EQ(edge.width(), 15);
}

TEST(TimeView, PanAndSelection) {
    EXPECT_TRUE(Panned({}, 0.1).whole());
    const TimeView right = Panned({10, 20}, 0.1);
    EXPECT_DOUBLE_EQ(right.from, 11);
    EXPECT_DOUBLE_EQ(right.to, 21);
    EXPECT_DOUBLE_EQ(Panned({95, 99}, 0.5).to, 100);
    EXPECT_DOUBLE_EQ(Panned({1, 5}, -0.5).from, 0);
    // The drag's two ends in either order; a selection narrower than the narrowest widens
    // about its middle.
    for (const auto& [a, b] : {std::pair{10.0, 20.0}, std::pair{20.0, 10.0}}) {
        const TimeView v = Selected({}, a, b, 0.04);
        EXPECT_DOUBLE_EQ(v.from, 10);
        EXPECT_DOUBLE_EQ(v.to, 20);
    }
    const TimeView inner = Selected({10, 20}, 50, 60, 0.04);
    EXPECT_DOUBLE_EQ(inner.from, 15);
    EXPECT_DOUBLE_EQ(inner.to, 16);
    const TimeView tiny = Selected({}, 50, 50.01, 0.04);
    EXPECT_NEAR(tiny.width(), 0.04, 1e-12);
    EXPECT_NEAR((tiny.from + tiny.to) / 2, 50.005, 1e-12);
}

}  // namespace
}  // namespace vantelio
