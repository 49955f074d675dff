#include "core/measure/measurement_verdict.h"

#include <gtest/gtest.h>

#include "circuits.h"
#include "core/run/transient_simulation.h"

namespace vantelio {
namespace {

// The example's design: 10 % of ton, down to 10 % of E.
DesignTarget ExampleDesign() {
    DesignTarget target;
    target.E = 10;
    target.D = 0.5;
    target.f = 10e3;
    target.R = 10e3;
    target.C = 0.2171e-9;
    target.onTimeShare = 10;
    target.levelPercent = 10;
    return target;
}

SimulatedRun ExampleRun(std::int32_t n) {
    SimulatedRun run = testing::ExampleCircuit(n, 10, 1000);
    EXPECT_EQ(SimulatePeriods(run).status, SimulationStatus::Completed);
    return run;
}

TEST(MeasurementVerdict, OnlyAtTheDesignsLevelWithItsTolerance) {
    const SimulatedRun run = ExampleRun(1000);
    const DesignTarget design = ExampleDesign();
    const struct {
        double percent;
        TargetVerdict verdict;
        const char* text;
    } cases[] = {
        {10, TargetVerdict::Met, "obiettivo rispettato"},
        {5, TargetVerdict::OtherLevel, "obiettivo progettato al 10,00 % di E"},
        {10.000001, TargetVerdict::OtherLevel, "obiettivo progettato al 10,00 % di E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        const EdgeTimes times = MeasureEdges(run.Vo, run.N, run.D, run.f, run.E, c.percent);
        const TargetVerdict verdict = JudgeFall(times.fall, GoalOf(design), c.percent, run);
        EXPECT_EQ(verdict, c.verdict);
        EXPECT_EQ(VerdictText(verdict, GoalOf(design), ","), c.text);
    }
    // A fall later than the target by more than a step misses it; within a step it meets it.
    EdgeTime fall;
    fall.reached = true;
    fall.seconds = 5e-6 + 1.5 * run.Dt;
    EXPECT_EQ(JudgeFall(fall, GoalOf(design), 10, run), TargetVerdict::Missed);
    fall.seconds = 5e-6 + 0.5 * run.Dt;
    EXPECT_EQ(JudgeFall(fall, GoalOf(design), 10, run), TargetVerdict::Met);
    EXPECT_EQ(JudgeFall(EdgeTime{}, GoalOf(design), 10, run), TargetVerdict::Missed);
    EXPECT_EQ(ToleranceText(run, ","), "entro un passo di campionamento: \u00b10,20 % di ton");
}

// Coarse samples are named with the N that would do, and a run at that N is no longer coarse.
TEST(MeasurementVerdict, CoarseSamplesNameTheNThatWouldDo) {
    EXPECT_FALSE(
        CoarseSampling(ExampleRun(1000), MeasureEdges(ExampleRun(1000).Vo, 1000, 0.5, 10e3, 10, 10)));
    const struct {
        const char* name;
        std::int32_t n;
        double percent;
        const char* text;
    } cases[] = {
        // Dt / tau = 2 us / 2.171 us, and under 3 samples in the fall.
        {"a step near the time constant", 50, 10,
         "Campioni troppo radi per misurare: Dt / tau = 0,92, al massimo 0,20. Per misure attendibili: N "
         "almeno 317."},
        // Dt / tau = 0.15: the fall to 50 % of E takes 0.69 tau, under 5 samples.
        {"few samples in the time measured", 307, 50, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SimulatedRun run = ExampleRun(c.n);
        const auto advice = CoarseSampling(run, MeasureEdges(run.Vo, run.N, run.D, run.f, run.E, c.percent));
        ASSERT_TRUE(advice.has_value());
        if (c.text != nullptr) {
            EXPECT_EQ(SamplingAdviceText(*advice, ","), c.text);
        } else {
            EXPECT_LE(advice->stepRatio, kMostStepRatio);
            EXPECT_LT(advice->samplesMeasured, kFewestSamplesMeasured);
            EXPECT_NE(SamplingAdviceText(*advice, ",").find(" campioni nel tempo misurato, almeno 10."),
                      std::string::npos);
        }
        const SimulatedRun advised = ExampleRun(advice->neededN);
        EXPECT_FALSE(CoarseSampling(
            advised, MeasureEdges(advised.Vo, advised.N, advised.D, advised.f, advised.E, c.percent)))
            << advice->neededN;
    }
}

}  // namespace
}  // namespace vantelio
