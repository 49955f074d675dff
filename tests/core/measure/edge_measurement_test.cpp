#include "core/measure/edge_measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "circuits.h"
#include "core/design/capacitor_design.h"
#include "core/design/design_target.h"
#include "core/fields/threshold_input.h"
#include "core/message_recorder.h"
#include "core/run/transient_simulation.h"

namespace vantelio {
namespace {

using testing::Circuit;

// N = 100, D = 0.5, f = 1 kHz (Dt = 10 us, ton = toff = 500 us): halvings from 10 V after the
// rising edge and from -10 V after the falling edge, sample 1 the copy of sample N.
std::vector<double> Halvings() {
    std::vector<double> vo(102, 0.0);
    vo[1] = -0.001;
    for (int j = 2; j <= 50; ++j) {
        vo[static_cast<std::size_t>(j)] = 10 * std::pow(0.5, j - 2);
    }
    for (int j = 51; j <= 100; ++j) {
        vo[static_cast<std::size_t>(j)] = -10 * std::pow(0.5, j - 51);
    }
    return vo;
}

TEST(EdgeMeasurement, InterpolatesBetweenTheBracketingSamples) {
    const EdgeTimes t = MeasureEdges(Halvings(), 100, 0.5, 1000, 10, 10);
    // Down to 1 V between samples 5 (1.25 V) and 6 (0.625 V): sample position 5.4, 54 us.
    ASSERT_TRUE(t.fall.reached);
    EXPECT_NEAR(t.fall.seconds, 54e-6, 1e-15);
    EXPECT_NEAR(t.fall.share, 0.108, 1e-12);
    // Up to -1 V between samples 54 and 55: position 54.4, from the edge at 50 steps: 44 us.
    ASSERT_TRUE(t.rise.reached);
    EXPECT_NEAR(t.rise.seconds, 44e-6, 1e-15);
    EXPECT_NEAR(t.rise.share, 0.088, 1e-12);
    EXPECT_EQ(EdgeTimeText(t.fall, "ton", ","), "54,00 usec = 10,80 % di ton");
    EXPECT_EQ(EdgeTimeText(t.rise, "toff", "."), "44.00 usec = 8.80 % di toff");
    // A level the first sample of the phase is already past (above the 10 V jump), and one no
    // sample reaches.
    const EdgeTimes high = MeasureEdges(Halvings(), 100, 0.5, 1000, 10, 99.99);
    EXPECT_TRUE(high.fall.reached);
    std::vector<double> vo = Halvings();
    vo[2] = 0.9;  // the output never rose above 1 V after the edge
    EXPECT_FALSE(MeasureEdges(vo, 100, 0.5, 1000, 10, 10).fall.reached);
    EXPECT_FALSE(MeasureEdges(Halvings(), 100, 0.5, 1000, 10, 1e-30).fall.reached);
    EXPECT_EQ(EdgeTimeText(EdgeTime{}, "ton", ","), "non raggiunto");
    // Arrays that do not cover N give nothing.
    EXPECT_FALSE(MeasureEdges(std::vector<double>(50, 0.0), 100, 0.5, 1000, 10, 10).fall.reached);
}

// The example design: Vo falls to 10 % of E within 10 % of ton, to one sample step.
TEST(EdgeMeasurement, TheExampleDesignMeetsItsTarget) {
    SimulatedRun s = testing::ExampleCircuit();
    ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    const double dt = s.Dt;
    const EdgeTimes t = MeasureEdges(s.Vo, s.N, s.D, s.f, s.E, 10);
    ASSERT_TRUE(t.fall.reached);
    EXPECT_NEAR(t.fall.seconds, 5e-6, dt);
    ASSERT_TRUE(t.rise.reached);
    EXPECT_NEAR(t.rise.seconds, 5e-6, dt);

    SimulatedRun designed;
    const std::array<std::string_view, kDesignFieldCount> example = {"10", "50", "10", "10", "10", "10"};
    testing::MessageRecorder recorder;
    const DesignOutcome design = DesignCapacitor(designed, example, ",", recorder.fn());
    ASSERT_EQ(design.status, DesignStatus::Done);
    const DesignTarget target = TargetOfDesign(design.texts, "10", "10");
    EXPECT_EQ(target.levelPercent, 10);
    EXPECT_TRUE(DesignedTheCircuit(target, s));
    EXPECT_TRUE(MeetsTarget(t.fall, target, dt));
    EXPECT_EQ(TargetText(GoalOf(target), ","), "obiettivo: 10,00 % di ton");
    // Another circuit, or a source resistance, is not the designed one.
    SimulatedRun other = s;
    other.C = 0.217e-9;
    EXPECT_FALSE(DesignedTheCircuit(target, other));
    other = s;
    other.Rs = 1;
    EXPECT_FALSE(DesignedTheCircuit(target, other));
    // A fall slower than the target by more than one step does not meet it.
    EdgeTime slow = t.fall;
    slow.seconds = 5e-6 + 1.5 * dt;
    EXPECT_FALSE(MeetsTarget(slow, target, dt));
    EXPECT_FALSE(MeetsTarget(EdgeTime{}, target, dt));
}

// Random designs whose capacitor discharges fully in toff (at least 20 time constants), at the
// default N = 1000: the measured fall agrees with the design's own target within one step.
TEST(EdgeMeasurement, RandomDesignsAgreeWithTheirTargets) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> duty(10, 60), share(2, 20), level(5, 40), kohm(1, 100);
    int designs = 0;
    for (int k = 0; k < 2000 && designs < 40; ++k) {
        const std::string texts[kDesignFieldCount] = {"10",
                                                      std::to_string(duty(rng)),
                                                      "10",
                                                      std::to_string(share(rng)),
                                                      std::to_string(level(rng)),
                                                      std::to_string(kohm(rng))};
        std::array<std::string_view, kDesignFieldCount> views;
        for (std::size_t i = 0; i < kDesignFieldCount; ++i) {
            views[i] = texts[i];
        }
        SimulatedRun designed;
        testing::MessageRecorder recorder;
        const DesignOutcome design = DesignCapacitor(designed, views, ",", recorder.fn());
        ASSERT_EQ(design.status, DesignStatus::Done);
        const DesignTarget target = TargetOfDesign(design.texts, texts[3], texts[4]);
        if ((1 - target.D) / target.f < 20 * target.R * target.C) {
            continue;
        }
        ++designs;
        SCOPED_TRACE(texts[1] + " " + texts[3] + " " + texts[4] + " " + texts[5]);
        SimulatedRun s = Circuit(target.E, target.D, target.f, target.R, target.C, 0, 1000, 1000);
        ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
        const EdgeTimes t = MeasureEdges(s.Vo, s.N, s.D, s.f, s.E, target.levelPercent);
        ASSERT_TRUE(t.fall.reached);
        EXPECT_NEAR(t.fall.seconds, (target.onTimeShare / 100) * (target.D / target.f), s.Dt);
        EXPECT_TRUE(MeetsTarget(t.fall, target, s.Dt));
    }
    EXPECT_EQ(designs, 40);
}

TEST(EdgeMeasurement, LevelsAPeriodNeverReaches) {
    const struct {
        const char* name;
        SimulatedRun circuit;
        double percent;
    } cases[] = {
        // Tau = 1 s against a period of 100 us: the output hardly falls.
        {"slow circuit", Circuit(10, 0.5, 10e3, 1e6, 1e-6, 0, 1000, 20), 10},
        // Rs = R: the output jumps by 5 V only, below a level of 6 V.
        {"jump below the level", Circuit(10, 0.5, 10e3, 1e3, 1e-9, 1e3, 1000, 200), 60},
        // N x D = 0.4: no on-phase, all zero.
        {"OnCount = 0", Circuit(10, 0.004, 10e3, 1e3, 1e-9, 0, 100, 20), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedRun s = c.circuit;
        SimulatePeriods(s);
        const EdgeTimes t = MeasureEdges(s.Vo, s.N, s.D, s.f, s.E, c.percent);
        EXPECT_FALSE(t.fall.reached);
        EXPECT_FALSE(t.rise.reached);
    }
}

// N x D halfway (N = 1001, D = 0.5): OnCount = 500, OffStart = 502; the falling edge is at
// 501 steps, and index 501, written by neither phase, is not searched.
TEST(EdgeMeasurement, HalfwayDutyCycleTakesTheFallingEdgeAtOffStart) {
    SimulatedRun s = Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 1001, 50);
    ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    const EdgeTimes t = MeasureEdges(s.Vo, s.N, s.D, s.f, s.E, 10);
    ASSERT_TRUE(t.fall.reached);
    ASSERT_TRUE(t.rise.reached);
    // Both phases decay with the same step ratio from the same jump: the same times.
    EXPECT_NEAR(t.rise.seconds, t.fall.seconds, s.Dt);
    // The crossing lies within the off-phase's own samples after the edge.
    const double position = t.rise.seconds / s.Dt + 501;
    EXPECT_GT(position, 502);
}

TEST(ThresholdInput, AcceptsOnlyLevelsStrictlyBetweenZeroAndAHundred) {
    const struct {
        const char* text;
        double value;  // 0: refused
        const char* message;
    } cases[] = {
        {"10", 10, ""},
        {"99.9", 99.9, ""},
        {"1e-3", 1e-3, ""},
        {"0", 0, "La soglia delle misure deve essere maggiore di 0 e minore di 100 (in % di E)."},
        {"100", 0, "La soglia delle misure deve essere maggiore di 0 e minore di 100 (in % di E)."},
        {"-5", 0, "La soglia delle misure deve essere maggiore di 0 e minore di 100 (in % di E)."},
        {"1e999", 0, "La soglia delle misure deve essere maggiore di 0 e minore di 100 (in % di E)."},
        {"", 0, "Hai dimenticato di scrivere la soglia delle misure in % di E"},
        {"1,5", 0,
         "Errore di inserimento dati per la soglia delle misure in % di E. Puoi scrivere soltanto numeri "
         "razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , "
         "5E3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testing::MessageRecorder recorder;
        const std::optional<double> p = ReadThreshold(c.text, recorder.fn());
        if (c.value == 0) {
            EXPECT_FALSE(p.has_value());
            ASSERT_EQ(recorder.texts.size(), 1u);
            EXPECT_EQ(recorder.texts[0], c.message);
        } else {
            ASSERT_TRUE(p.has_value());
            EXPECT_EQ(*p, c.value);
            EXPECT_TRUE(recorder.texts.empty());
        }
    }
}

}  // namespace
}  // namespace vantelio
