#include "core/parts/part_tolerances.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>

#include "circuits.h"
#include "same_bits.h"

namespace vantelio {
namespace {

// The example's circuit (E = 10 V, D = 50 %, f = 10 kHz, R = 10 kohm) with a given C; its goal
// is the fall to 10 % of E within 10 % of ton.
CircuitState Example(double c) {
    CircuitState circuit = testing::ExampleCircuit(1000, 10, 1000);
    circuit.C = c;
    return circuit;
}

// The student's parts: 220 pF misses the goal, 200 pF (E24) and 180 pF (E12) meet it.
TEST(PartTolerances, TheExamplesStandardCapacitors) {
    EXPECT_NEAR(SteadyFallShare(Example(220e-12), 10) * 100, 10.13, 0.005);
    EXPECT_NEAR(SteadyFallShare(Example(200e-12), 10) * 100, 9.21, 0.005);
    EXPECT_NEAR(SteadyFallShare(Example(180e-12), 10) * 100, 8.29, 0.005);
    // The rise mirrors the fall at D = 50 %.
    EXPECT_NEAR(SteadyRiseShare(Example(220e-12), 10), SteadyFallShare(Example(220e-12), 10), 1e-12);
    // A level the output never reaches within ton.
    EXPECT_TRUE(std::isnan(SteadyFallShare(Example(1e-6), 10)));
}

// At 220 pF with C +-5 % and R +-1 %: 9.53 % to 10.74 % of ton, at the corners; no point inside
// the box is beyond them.
TEST(PartTolerances, TheWorstCaseIsAtTheCorners) {
    const CircuitState circuit = Example(220e-12);
    const PartTolerances tolerances{0.05, 0.01, 0};
    const WorstCase worst = WorstCaseCorners(circuit, tolerances, 10);
    EXPECT_NEAR(worst.fallLow * 100, 9.53, 0.005);
    EXPECT_NEAR(worst.fallHigh * 100, 10.74, 0.005);
    EXPECT_NEAR(worst.fastest.C, 220e-12 * 0.95, 1e-24);
    EXPECT_NEAR(worst.slowest.R, 1e4 * 1.01, 1e-9);
    CircuitState withRs = circuit;
    withRs.Rs = 2e3;
    const PartTolerances all{0.05, 0.01, 0.1};
    for (const CircuitState& c : {circuit, withRs}) {
        const WorstCase box = WorstCaseCorners(c, all, 10);
        for (int i = 0; i <= 10; ++i) {
            for (int j = 0; j <= 10; ++j) {
                for (int k = 0; k <= 10; ++k) {
                    const double share =
                        SteadyFallShare(WithFactors(c, 1 + all.c * (i / 5.0 - 1), 1 + all.r * (j / 5.0 - 1),
                                                    1 + all.rs * (k / 5.0 - 1)),
                                        10);
                    ASSERT_GE(share, box.fallLow * (1 - 1e-12));
                    ASSERT_LE(share, box.fallHigh * (1 + 1e-12));
                }
            }
        }
    }
    // Where some corners never fall to the level within ton (here the slow ones) they are the
    // slowest, and the fastest is still a corner; where none does, both are corners all the same.
    const double reachedJustOnce = 50e-6 / std::log(10.0) / 1e4;  // tau = ton / ln 10
    const WorstCase edge = WorstCaseCorners(Example(reachedJustOnce), tolerances, 10);
    EXPECT_GT(edge.fallLow, 0.9);
    EXPECT_LT(edge.fallLow, 1);
    EXPECT_EQ(edge.fallHigh, std::numeric_limits<double>::infinity());
    EXPECT_EQ(edge.fastest.C, reachedJustOnce * 0.95);
    EXPECT_EQ(edge.slowest.C, reachedJustOnce * 1.05);
    EXPECT_EQ(edge.slowest.R, 1e4 * 1.01);
    const WorstCase never = WorstCaseCorners(Example(1e-3), tolerances, 10);
    EXPECT_EQ(never.fallLow, std::numeric_limits<double>::infinity());
    EXPECT_EQ(never.fastest.C, 1e-3 * 0.95);
    EXPECT_EQ(never.slowest.C, 1e-3 * 0.95) << "all alike: the first corner";
}

// With Rs = 0 the fall depends on tau = R C alone: the share of circuits that meet the goal is
// the probability that R C stays under the goal's tau. With C alone spread uniformly it is the
// measure of the C interval that meets it; with R too, the integral over R.
TEST(PartTolerances, TheShareThatMeetsTheGoalIsTheProbabilityOfTheTau) {
    const double goalTau = 0.1 * 50e-6 / std::log(10.0);  // the fall to 10 % in 10 % of ton
    MonteCarloInput input;
    input.circuit = Example(220e-12);
    input.tolerances = {0.05, 0, 0};
    input.draws = 100000;
    input.histogramLow = 0.09;
    input.histogramHigh = 0.11;
    const MonteCarloResult alone = RunMonteCarlo(input);
    const double cLimit = goalTau / 1e4;
    const double expected = (cLimit - 220e-12 * 0.95) / (220e-12 * 0.1);
    EXPECT_NEAR(alone.metShare(), expected, 0.005);
    EXPECT_EQ(alone.draws, 100000);
    EXPECT_EQ(alone.invalid, 0);

    input.tolerances = {0.05, 0.01, 0};
    const MonteCarloResult both = RunMonteCarlo(input);
    double probability = 0;
    const int steps = 20000;
    for (int k = 0; k < steps; ++k) {
        const double y = 0.99 + 0.02 * (k + 0.5) / steps;
        const double x = goalTau / (1e4 * y) / 220e-12;
        probability += std::clamp((x - 0.95) / 0.1, 0.0, 1.0) / steps;
    }
    EXPECT_NEAR(probability, 0.37, 0.01);
    EXPECT_NEAR(both.metShare(), probability, 0.005);
    // Every draw lies within the corners; the mean in the middle, the 1 % and 99 % points inside.
    const WorstCase worst = WorstCaseCorners(input.circuit, input.tolerances, 10);
    EXPECT_GT(both.low, worst.fallLow - 0.0001);
    EXPECT_LT(both.high, worst.fallHigh + 0.0001);
    EXPECT_NEAR(both.mean, SteadyFallShare(input.circuit, 10), 0.0005);
    std::int64_t binned = both.underHistogram + both.overHistogram;
    for (const std::int64_t count : both.histogram) {
        binned += count;
    }
    EXPECT_EQ(binned, both.draws);
    // At 200 pF every circuit meets it.
    input.circuit = Example(200e-12);
    EXPECT_EQ(RunMonteCarlo(input).met, input.draws);
}

// A seed gives the same bits on one worker and on many; another seed other draws. A normal spread
// wide enough to reach C <= 0 counts those draws apart, unevaluated.
TEST(PartTolerances, ASeedGivesTheSameBitsOnAnyNumberOfWorkers) {
    MonteCarloInput input;
    input.circuit = Example(220e-12);
    input.tolerances = {0.05, 0.01, 0};
    input.spread = Spread::Normal;
    input.draws = 50000;
    input.seed = 36;
    input.histogramLow = 0.09;
    input.histogramHigh = 0.12;
    const MonteCarloResult one = RunMonteCarlo(input, 1);
    for (const unsigned workers : {2u, 7u, 0u}) {
        const MonteCarloResult many = RunMonteCarlo(input, workers);
        EXPECT_EQ(many.met, one.met);
        EXPECT_TRUE(testing::SameBits(many.mean, one.mean));
        EXPECT_TRUE(testing::SameBits(many.spread, one.spread));
        EXPECT_TRUE(testing::SameBits(many.low, one.low));
        EXPECT_EQ(many.histogram, one.histogram);
    }
    input.seed = 37;
    EXPECT_NE(RunMonteCarlo(input).mean, one.mean);
    // sigma = tolerance / 3: about a third of the tolerance.
    EXPECT_NEAR(one.spread / one.mean, 0.051 / 3, 0.002);

    input.tolerances = {1.5, 0, 0};  // sigma = 50 %: C <= 0 two draws in a hundred
    const MonteCarloResult wide = RunMonteCarlo(input);
    EXPECT_NEAR(static_cast<double>(wide.invalid) / static_cast<double>(wide.draws), 0.0228, 0.003);
}

// A stop request ends the draws at a block, the figures those of the blocks before it.
TEST(PartTolerances, AStopEndsTheDraws) {
    MonteCarloInput input;
    input.circuit = Example(220e-12);
    input.draws = 10000000;
    std::atomic<bool> stop{true};
    const MonteCarloResult stopped = RunMonteCarlo(input, 0, &stop);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_LT(stopped.draws, input.draws);
}

}  // namespace
}  // namespace vantelio
