#include "ui/common/window_placement.h"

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

// A new waveform window: beside the main window at full size where there is room; otherwise over
// the main window's design area only, clear of the verification fields and "Grafici"; otherwise
// smaller, in the largest place clear of them; never smaller than the smallest.
TEST(WindowPlacement, TheWaveformWindowLeavesTheVerificationFieldsVisible) {
    const QSize full(1274, 697);
    const QSize smallest(753, 465);
    // The main window at the top left, its verification fields and Grafici in its lower left.
    const QRect main(0, 0, 1078, 610);
    const QRect fields(96, 290, 580, 285);
    const struct {
        const char* name;
        QRect screen;
        QRect main;
        QRect fields;
        std::optional<QRect> expected;
    } cases[] = {
        {"beside, to the right", QRect(0, 0, 2560, 1440), main, fields, QRect(1086, 0, 1274, 697)},
        {"beside, below", QRect(0, 0, 1600, 1400), main, fields, QRect(0, 618, 1274, 697)},
        {"over the design area, right of the fields", QRect(0, 0, 1980, 1080), main, fields,
         QRect(684, 0, 1274, 697)},
        {"smaller, right of the fields", QRect(0, 0, 1920, 1080), main, fields, QRect(684, 0, 1236, 697)},
        // At its smallest in the top right corner: it covers the least of the fields, and not
        // "Grafici" under them.
        {"no place for the smallest", QRect(0, 0, 1024, 768), main, fields, QRect(271, 0, 753, 465)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QRect> placed = PlaceWaveformWindow(c.main, c.fields, full, smallest, c.screen);
        EXPECT_EQ(placed, c.expected);
        if (placed) {
            EXPECT_TRUE(c.screen.contains(*placed));
            EXPECT_GE(placed->width(), smallest.width());
            EXPECT_GE(placed->height(), smallest.height());
            EXPECT_EQ(placed->intersects(c.fields), c.screen.width() == 1024);
        }
    }
}

}  // namespace
}  // namespace vantelio
