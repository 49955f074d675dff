#include "core/exact/exact_deviation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "circuits.h"
#include "core/run/transient_simulation.h"

namespace vantelio {
namespace {

SimulatedRun Simulated(SimulatedRun run) {
    EXPECT_EQ(SimulatePeriods(run).status, SimulationStatus::Completed);
    return run;
}

// The deviations worked out here sample by sample: by the phases the run gives its samples and
// those the time gives them, together and apart.
struct Brute {
    double all = 0;
    double agreeing = 0;  // samples whose two phases agree
};
Brute BruteDeviation(const SimulatedRun& run) {
    const ExactSolution exact(run, run.NI);
    const std::int64_t onCount = OnCountOf(run.N, run.D);
    const std::int64_t offStart = OffStartOf(run.N, run.D);
    Brute brute;
    for (std::int64_t j = 2; j <= run.N; ++j) {
        const double t = static_cast<double>(j) * run.Dt;
        const double off = std::fabs(run.Vo[static_cast<std::size_t>(j)] - exact.vo(t));
        brute.all = std::max(brute.all, off);
        const bool onByIndex = j <= onCount;
        const bool offByIndex = j >= offStart;
        const bool onByTime = t <= exact.ton();
        if ((onByIndex && onByTime) || (offByIndex && !onByTime)) {
            brute.agreeing = std::max(brute.agreeing, off);
        }
    }
    return brute;
}

// A run at the advised N, with the same circuit and all its periods, measured the same way.
double DeviationAt(const SimulatedRun& run, std::int32_t n) {
    SimulatedRun again = run;
    again.N = n;
    return DeviationFromExact(Simulated(again)).volts;
}

TEST(ExactDeviation, TheDeviationAndTheNThatKeepsItUnderOnePercent) {
    const SimulatedRun run = Simulated(testing::ExampleCircuit(1000, 10, 1000));
    const ExactDeviation deviation = DeviationWithAdvice(run, DeviationFromExact(run), {});
    EXPECT_NEAR(deviation.volts, BruteDeviation(run).all, 1e-9);
    ASSERT_GT(deviation.underOnePercent, 1000);
    SimulatedRun finer = Simulated(testing::ExampleCircuit(deviation.underOnePercent, 10, 1000));
    const ExactDeviation under = DeviationWithAdvice(finer, DeviationFromExact(finer), {});
    EXPECT_LT(under.volts, finer.E / 100);
    EXPECT_EQ(under.underOnePercent, 0);
    EXPECT_FALSE(under.adviceSearched);
}

// The stepping error apart from the edge's: at D = 30 % and N = 1002, N x D = 300.6 rounds up,
// so sample 301 is on by index and off by time, a whole jump away; at N = 1001 and D = 50 %,
// N x D = 500.5 leaves sample 501 unwritten, at 0 V against the exact -10 V.
TEST(ExactDeviation, TheEdgesPlaceAndTheUnwrittenSampleAreNamedApart) {
    const struct {
        const char* name;
        double d;
        std::int32_t n;
        std::int64_t edge;
        std::int64_t unwritten;
    } cases[] = {
        {"N x D rounded up", 0.3, 1002, 301, 0},
        {"N x D halfway", 0.5, 1001, 501, 501},
        {"N x D whole", 0.5, 1000, 0, 0},
        {"N x D rounded down", 0.3, 1001, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedRun circuit = testing::ExampleCircuit(c.n, 10, 1000);
        circuit.D = c.d;
        const SimulatedRun run = Simulated(circuit);
        const ExactDeviation deviation = DeviationFromExact(run);
        const Brute brute = BruteDeviation(run);
        EXPECT_NEAR(deviation.volts, brute.all, 1e-9);
        EXPECT_NEAR(deviation.steppingVolts, brute.agreeing, 1e-9);
        EXPECT_EQ(deviation.edgeSample, c.edge);
        EXPECT_EQ(deviation.unwrittenSample, c.unwritten);
        if (c.edge != 0) {
            EXPECT_GT(deviation.edgeVolts, 0.9 * run.E);
            EXPECT_LT(deviation.steppingVolts, 0.1 * run.E);
        } else {
            EXPECT_EQ(deviation.edgeVolts, 0);
        }
    }
}

// The example at N = 40 and N = 1000: the N advised runs under 1 % of E, and its N x D is not
// halfway. Before, N = 40 advised 3009, where N x D = 1504.5 left a sample at 0 V.
TEST(ExactDeviation, TheAdvisedNRunsUnderOnePercentForTheExample) {
    for (const std::int32_t n : {40, 1000, 3009, 4953}) {
        SCOPED_TRACE(n);
        const SimulatedRun run = Simulated(testing::ExampleCircuit(n, 10, 1000));
        const ExactDeviation deviation = DeviationWithAdvice(run, DeviationFromExact(run), {});
        ASSERT_GT(deviation.underOnePercent, 0);
        const double onSteps = static_cast<double>(deviation.underOnePercent) * run.D;
        EXPECT_NE(onSteps - std::floor(onSteps), 0.5);
        EXPECT_LT(DeviationAt(run, deviation.underOnePercent), run.E / 100);
    }
}

// 200 random runs over duty cycles, time constants and generators: wherever a run is not under
// 1 % of E, the N advised runs under it, with all the run's periods.
TEST(ExactDeviation, OnRandomRunsTheAdvisedNRunsUnderOnePercent) {
    std::mt19937_64 random(200);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    int advised = 0;
    for (int k = 0; k < 200; ++k) {
        SCOPED_TRACE("run " + std::to_string(k));
        SimulatedRun circuit = testing::ExampleCircuit(static_cast<std::int32_t>(uniform(20, 2000)), 10,
                                                       static_cast<std::int32_t>(uniform(1, 50)));
        circuit.D = uniform(0.05, 0.95);
        circuit.C *= std::pow(10.0, uniform(-0.5, 1.5));
        circuit.Rs = k % 2 == 0 ? 0 : circuit.R * uniform(0, 1);
        SimulatedRun run = circuit;
        if (SimulatePeriods(run).status != SimulationStatus::Completed) {
            continue;  // a run that stopped shows no deviation
        }
        const ExactDeviation deviation = DeviationWithAdvice(run, DeviationFromExact(run), {});
        if (deviation.volts < run.E / 100) {
            EXPECT_FALSE(deviation.adviceSearched);
            continue;
        }
        ASSERT_GT(deviation.underOnePercent, 0) << "N = " << run.N << ", D = " << run.D;
        ++advised;
        EXPECT_LT(DeviationAt(run, deviation.underOnePercent), run.E / 100)
            << "N = " << deviation.underOnePercent;
    }
    std::printf("%d of 200 runs advised\n", advised);
    EXPECT_GT(advised, 100);
}

// A stop request ends the search: no N is named that no run confirmed.
TEST(ExactDeviation, AStoppedSearchNamesNoN) {
    const SimulatedRun run = Simulated(testing::ExampleCircuit(1000, 10, 1000));
    RunControl control;
    control.stopRequested.store(true);
    SimulationOptions options;
    options.control = &control;
    const ExactDeviation deviation = DeviationWithAdvice(run, DeviationFromExact(run), options);
    EXPECT_TRUE(deviation.adviceSearched);
    EXPECT_EQ(deviation.underOnePercent, 0);
}

}  // namespace
}  // namespace vantelio
