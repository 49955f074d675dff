#include "ui/window_placement.h"

#include <gtest/gtest.h>

namespace vantelio {
namespace {

TEST(WindowPlacement, BesideTheOtherWindowWhereTheScreenHasRoom) {
    const QRect screen(0, 0, 2560, 1400);
    const QRect main(10, 20, 1078, 610);
    // To the right, with a small gap.
    EXPECT_EQ(PlaceBeside(main, QSize(1078, 610), screen), QPoint(1096, 20));
    // Too wide for the right: below.
    EXPECT_EQ(PlaceBeside(main, QSize(1500, 707), screen), QPoint(10, 638));
    // No room beside: the window system decides.
    EXPECT_EQ(PlaceBeside(main, QSize(1500, 900), screen), std::nullopt);
    EXPECT_EQ(PlaceBeside(main, QSize(1078, 500), QRect(0, 0, 1600, 1200)), QPoint(10, 638));
    EXPECT_EQ(PlaceBeside(main, QSize(1078, 610), QRect(0, 0, 1366, 768)), std::nullopt);
}

}  // namespace
}  // namespace vantelio
