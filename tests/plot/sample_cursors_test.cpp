#include "plot/sample_cursors.h"

#include <gtest/gtest.h>

#include "circuits.h"
#include "core/text/number_text.h"
#include "plot/plot_mapping.h"

namespace vantelio {
namespace {

// The example at N = 1000 over 10 displayed periods: Dt = 0.1 usec, 10000 samples shown.
SimulatedRun Example() {
    SimulatedRun s = testing::ExampleCircuit(1000, 10, 1000);
    EXPECT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    return s;
}

TEST(SampleCursors, AClickTakesTheNearestSampleAndATimeTheSampleThere) {
    const SimulatedRun s = Example();
    EXPECT_EQ(DisplayedSamples(s), 10000);
    EXPECT_EQ(NearestSample(s, 25), 2500);
    EXPECT_EQ(NearestSample(s, 25.004), 2500);
    EXPECT_EQ(NearestSample(s, 25.006), 2501);
    EXPECT_EQ(NearestSample(s, -3), 1);
    EXPECT_EQ(NearestSample(s, 140), 10000);
    // The sample's place is the traces' own.
    EXPECT_EQ(SampleX(s, 2500), SegmentX1(3, 500, 10, 1000));
    EXPECT_EQ(SampleSeconds(s, 2500), 2500 * s.Dt);
    // Back from a time: the nearest sample, within the displayed periods only.
    EXPECT_EQ(SampleAtSeconds(s, 2500 * s.Dt), 2500);
    EXPECT_EQ(SampleAtSeconds(s, 250.04e-6), 2500);
    EXPECT_EQ(SampleAtSeconds(s, 1e-3), 10000);
    EXPECT_EQ(SampleAtSeconds(s, 1.01e-3), std::nullopt);
    EXPECT_EQ(SampleAtSeconds(s, 0.01e-6), std::nullopt);
    // A step is one sample, and stays within them.
    EXPECT_EQ(MovedSample(s, 2500, 1), 2501);
    EXPECT_EQ(MovedSample(s, 1, -1), 1);
    EXPECT_EQ(MovedSample(s, 10000, 1), 10000);
}

TEST(SampleCursors, ThePanelReadsTheArraysAndTheExactDistanceOfTheSamples) {
    const SimulatedRun s = Example();
    // Sample 2 of period 1 and sample 501 of period 2: the first on-step and the falling edge.
    const CursorPanelTexts texts = CursorTexts(s, 2, 1501, ",");
    const auto volts = [](double v) { return FormatNumber(v, NumberPattern::Scientific3, ",") + " V"; };
    EXPECT_EQ(texts.a, "A: t = 0,20 usec ; Vi = " + volts(s.Vi[2]) + " ; Vo = " + volts(s.Vo[2]));
    EXPECT_EQ(texts.b, "B: t = 150,10 usec ; Vi = " + volts(s.Vi[501]) + " ; Vo = " + volts(s.Vo[501]));
    EXPECT_EQ(texts.deltaT, "Δt = 149,90 usec");
    EXPECT_EQ(texts.deltaVo, "ΔVo = " + volts(s.Vo[501] - s.Vo[2]));
    EXPECT_EQ(texts.inverse,
              "1/Δt = " + FormatNumber((1 / (1499 * s.Dt)) / 1000, NumberPattern::Scientific3, ",") + " kHz");
    // One step apart, the difference is Dt itself.
    EXPECT_EQ(CursorTexts(s, 7, 8, ",").deltaT, "Δt = 0,10 usec");
    EXPECT_EQ(CursorTexts(s, 7, 7, ",").inverse, "1/Δt = non definito");
    // B before A: a frequency has no sign; its size, and which cursor comes first.
    EXPECT_EQ(CursorTexts(s, 1500, 1, ",").inverse,
              "1/|Δt| = " + FormatNumber((1 / (1499 * s.Dt)) / 1000, NumberPattern::Scientific3, ",") +
                  " kHz (B prima di A)");
    // A cursor not placed says how to place it; no differences without both.
    const CursorPanelTexts none = CursorTexts(s, std::nullopt, 3, ",");
    EXPECT_EQ(none.a, "A: clic sul grafico");
    EXPECT_EQ(none.deltaT, "Δt = –");
}

TEST(SampleCursors, TimesHaveTheDecimalsThatTellSamplesApart) {
    SimulatedRun s = testing::ExampleCircuit(1000000, 1, 1);
    ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    // Dt = 1e-4 usec: four decimals.
    EXPECT_EQ(CursorTexts(s, 1, 2, ",").deltaT, "Δt = 0,0001 usec");
    EXPECT_TRUE(CursorTexts(s, 12345, 2, ",").a.starts_with("A: t = 1,2345 usec"));
}

}  // namespace
}  // namespace vantelio
