#include "core/exact/exact_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "circuits.h"
#include "core/run/transient_simulation.h"

namespace vantelio {
namespace {

// ton = toff = tau ln 2: each phase halves the distance of Vc from its target, and the starts
// of the periods, worked by hand, are 0, 1/4, 5/16, ... towards 1/3.
TEST(ExactSolution, AHandWorkedCircuit) {
    CircuitState c;
    c.E = 1;
    c.D = 0.5;
    c.R = 1000;
    c.Rs = 1000;  // Vo = (Vi - Vc) / 2
    c.C = 1e-6;
    c.f = 1 / (2 * 2e-3 * std::log(2.0));  // tau = 2 ms
    const struct {
        std::int64_t period;
        double start;
    } cases[] = {{1, 0}, {2, 0.25}, {3, 0.3125}, {0, 1.0 / 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.period);
        const ExactSolution exact(c, k.period);
        EXPECT_NEAR(exact.tau(), 2e-3, 1e-15);
        EXPECT_NEAR(exact.startVc(), k.start, 1e-12);
        EXPECT_NEAR(exact.edgeVc(), 1 - (1 - k.start) / 2, 1e-12);
        // Just after the rising edge the output jumps to half of E - Vc, and halves by the falling edge.
        EXPECT_NEAR(exact.vo(1e-12), (1 - k.start) / 2, 1e-9);
        EXPECT_NEAR(exact.vo(exact.ton()), (1 - k.start) / 4, 1e-12);
        EXPECT_NEAR(exact.vo(exact.ton() + 1e-12), -exact.edgeVc() / 2, 1e-9);
        // Down to 90 % of each jump: tau ln(1 / 0.9) after its edge.
        EXPECT_NEAR(exact.fallTime(90 * (1 - k.start) / 2), 2e-3 * std::log(1 / 0.9), 1e-12);
        EXPECT_NEAR(exact.riseTime(90 * exact.edgeVc() / 2), 2e-3 * std::log(1 / 0.9), 1e-12);
    }
    // Levels the output never reaches, or reaches only after its phase.
    const ExactSolution steady(c, 0);
    EXPECT_LT(steady.fallTime(40), 0);  // the jump is (1 - 1/3) / 2 = 1/3 of E
    EXPECT_LT(steady.fallTime(1), 0);   // below 1/6 of E only after ton
}

// The example: 10 % of E at 10 % of ton, as the design promised.
TEST(ExactSolution, TheExampleFallsTo10PercentIn10PercentOfTon) {
    const ExactSolution exact(testing::ExampleCircuit(), 1000);
    EXPECT_NEAR(exact.fallTime(10) / exact.ton(), 0.1, 5e-5);
    EXPECT_NEAR(exact.riseTime(10) / exact.toff(), 0.1, 5e-5);
}

// The simulation's samples approach the exact curve as N grows, about tenfold for ten times N.
TEST(ExactSolution, TheSimulationApproachesItAsNGrows) {
    double previous = 0;
    for (const std::int32_t n : {1000, 10000, 100000}) {
        SCOPED_TRACE(n);
        SimulatedRun run = testing::ExampleCircuit(n, 10, 1000);
        ASSERT_EQ(SimulatePeriods(run).status, SimulationStatus::Completed);
        const ExactSolution exact(run, run.NI);
        double largest = 0;
        for (std::int32_t j = 2; j <= n; ++j) {
            largest = std::max(largest, std::fabs(run.Vo[static_cast<std::size_t>(j)] -
                                                  exact.vo(static_cast<double>(j) * run.Dt)));
        }
        if (n == 1000) {
            EXPECT_GT(largest, 0.03 * run.E);  // a step off near the edges: about Dt / tau of E
            EXPECT_LT(largest, 0.06 * run.E);
        } else {
            EXPECT_LT(largest, previous / 8);
            EXPECT_GT(largest, previous / 12);
        }
        previous = largest;
    }
}

}  // namespace
}  // namespace vantelio
