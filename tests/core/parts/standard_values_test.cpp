#include "core/parts/standard_values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantelio {
namespace {

// The series have their sizes, rise through one decade, and nest: each is every other value of
// the next from E48 up, and the E6 values are E12's and E24's.
TEST(StandardValues, TheSeriesAreIecSixtyThreesTables) {
    const std::size_t sizes[] = {6, 12, 24, 48, 96, 192};
    for (std::size_t k = 0; k < kSeries.size(); ++k) {
        SCOPED_TRACE(SeriesName(kSeries[k]));
        const auto values = SeriesHundredths(kSeries[k]);
        ASSERT_EQ(values.size(), sizes[k]);
        EXPECT_EQ(values.front(), 100);
        EXPECT_LT(values.back(), 1000);
        for (std::size_t j = 0; j < values.size(); ++j) {
            EXPECT_TRUE(j == 0 || values[j - 1] < values[j]);
            // Value j is 10^(j/n) to its digits: within 1 % from E48 up, within the historical
            // departures (3.0 for 2.87, 5 %) below.
            const double ideal =
                100 * std::pow(10.0, static_cast<double>(j) / static_cast<double>(values.size()));
            EXPECT_NEAR(values[j] / ideal, 1, values.size() >= 48 ? 0.01 : 0.05) << values[j];
        }
    }
    for (const Series finer : {Series::E96, Series::E192}) {
        const auto fine = SeriesHundredths(finer);
        const auto coarse = SeriesHundredths(static_cast<Series>(static_cast<int>(finer) - 1));
        for (std::size_t j = 0; j < coarse.size(); ++j) {
            EXPECT_EQ(coarse[j], fine[2 * j]);
        }
    }
    // The values that differ from the rounded ratio: 2.7 to 4.7 and 8.2 in E24, 9.20 in E192.
    EXPECT_EQ(SeriesHundredths(Series::E24)[11], 300);
    EXPECT_EQ(SeriesHundredths(Series::E24)[22], 820);
    EXPECT_EQ(SeriesHundredths(Series::E192)[185], 920);
    EXPECT_EQ(SeriesValue(220, -10), 2.2e-10);  // 220 pF, the double of "2.2e-10"
}

// Around the example's C (0.2171 nF): 200 and 220 pF in E24, 180 and 220 pF in E12; a value of
// the series is its own neighbour; the decades join.
TEST(StandardValues, TheNearestValuesBelowAndAbove) {
    const struct {
        double value;
        Series series;
        double below;
        double above;
    } cases[] = {
        {0.2171e-9, Series::E24, 200e-12, 220e-12}, {0.2171e-9, Series::E12, 180e-12, 220e-12},
        {0.2171e-9, Series::E6, 150e-12, 220e-12},  {0.2171e-9, Series::E96, 215e-12, 221e-12},
        {220e-12, Series::E12, 220e-12, 220e-12},   {9.5e-9, Series::E12, 8.2e-9, 10e-9},
        {1.01e4, Series::E24, 1e4, 1.1e4},          {0.99, Series::E6, 0.68, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Neighbours near = NearestInSeries(c.value, c.series);
        EXPECT_DOUBLE_EQ(near.below, c.below);
        EXPECT_DOUBLE_EQ(near.above, c.above);
    }
}

// The closest pair of E12 parts in parallel, against every pair.
TEST(StandardValues, TheNearestPairInParallel) {
    const ParallelPair pair = NearestParallelPair(0.2171e-9, Series::E12);
    EXPECT_DOUBLE_EQ(pair.larger, 150e-12);
    EXPECT_DOUBLE_EQ(pair.smaller, 68e-12);  // 218 pF
    for (const double value : {0.2171e-9, 3.3e-6, 47.5e3, 1.234}) {
        const ParallelPair best = NearestParallelPair(value, Series::E12);
        for (int ea = -14; ea <= 8; ++ea) {
            for (const std::int32_t a : SeriesHundredths(Series::E12)) {
                for (int eb = -14; eb <= 8; ++eb) {
                    for (const std::int32_t b : SeriesHundredths(Series::E12)) {
                        const double sum = SeriesValue(a, ea) + SeriesValue(b, eb);
                        ASSERT_GE(std::fabs(sum - value), std::fabs(best.sum() - value)) << value;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vantelio
