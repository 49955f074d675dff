#include "core/run/measured_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "circuits.h"
#include "core/run/circuit_table.h"

namespace vantelio {
namespace {

using testing::Circuit;
using testing::SameBits;

// The measured run against the run that writes the arrays, measured on them: the same outcome
// (the memory aside, which only the arrays ask for), and where it completed the same edges and
// extrema, bit for bit.
void ExpectSameAsTheArrays(const SimulatedRun& circuit, double percent, const SimulationOptions& options) {
    SimulatedRun run = circuit;
    const SimulationOutcome expected = SimulatePeriods(run, options);
    const MeasuredRun measured = SimulateMeasured(circuit, percent, options);
    const SimulationOutcome& got = measured.outcome;
    ASSERT_EQ(got.status, expected.status);
    EXPECT_EQ(got.period, expected.period);
    EXPECT_EQ(got.index, expected.index);
    EXPECT_EQ(got.periodsRun, expected.periodsRun);
    EXPECT_EQ(got.inOffPhase, expected.inOffPhase);
    EXPECT_EQ(got.onCount, expected.onCount);
    EXPECT_EQ(got.offStart, expected.offStart);
    EXPECT_TRUE(SameBits(got.stepRatio, expected.stepRatio));
    EXPECT_EQ(got.bytesAllowed, 0u);
    if (expected.status != SimulationStatus::Completed) {
        return;
    }
    const EdgeTimes edges = MeasureEdges(run.Vo, run.N, run.D, run.f, run.E, percent);
    for (const auto& [mine, theirs] :
         {std::pair{measured.edges.fall, edges.fall}, {measured.edges.rise, edges.rise}}) {
        EXPECT_EQ(mine.reached, theirs.reached);
        EXPECT_TRUE(SameBits(mine.seconds, theirs.seconds)) << mine.seconds << " " << theirs.seconds;
        EXPECT_TRUE(SameBits(mine.share, theirs.share));
    }
    EXPECT_TRUE(SameBits(measured.maxVo, run.MaxVo)) << measured.maxVo << " " << run.MaxVo;
    EXPECT_TRUE(SameBits(measured.minVo, run.MinVo)) << measured.minVo << " " << run.MinVo;
}

// Every corner of the stepping loop (halfway counts and the sample they skip, no on-phase, no
// off-phase, N = 1, overflows, no period, slow decays), with and without the steady-state stop, in
// both builds of the loop, at levels that each edge reaches and that it does not.
TEST(SimulateMeasured, GivesTheArraysFiguresForEveryCornerOfTheLoop) {
    std::vector<testing::Named> circuits = testing::CircuitTable();
    circuits.push_back(
        {"D tiny, the rise searched from sample 1", Circuit(10, 0.04, 10e3, 1e3, 1e-8, 0, 10, 50)});
    circuits.push_back({"halfway at the last sample", Circuit(10, 2.5 / 3, 10e3, 1e3, 1e-8, 0, 3, 50)});
    circuits.push_back({"N = 1, D = 0.5", Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 1, 50)});
    circuits.push_back({"negative amplitude", Circuit(-5, 0.4, 10e3, 1e3, 1e-9, 500, 400, 300)});
    circuits.push_back({"settles fast", Circuit(10, 0.5, 10e3, 1e3, 1e-11, 0, 1000, 1000)});
    for (SimulationKernel kernel : {SimulationKernel::Automatic, SimulationKernel::Baseline}) {
        for (const bool steady : {true, false}) {
            for (const testing::Named& c : circuits) {
                for (const double percent : {0.001, 10.0, 63.0, 99.0}) {
                    SCOPED_TRACE(std::string(c.name) + (steady ? ", steady-state stop" : ", every period") +
                                 (kernel == SimulationKernel::Baseline ? ", baseline" : "") +
                                 ", p = " + std::to_string(percent));
                    SimulationOptions options;
                    options.steadyStateStop = steady;
                    options.kernel = kernel;
                    ExpectSameAsTheArrays(c.circuit, percent, options);
                }
            }
        }
    }
}

// Circuits drawn at random across the values the fields accept, mostly where the output is
// interesting (a step ratio near the time constant's), and phases longer than a block of steps
// between two stop checks.
TEST(SimulateMeasured, GivesTheArraysFiguresForCircuitsAtRandom) {
    std::mt19937_64 random(36);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int k = 0; k < 400; ++k) {
        const double d = unit(random);
        const auto n = static_cast<std::int32_t>(1 + unit(random) * (k % 10 == 0 ? 300000 : 3000));
        const double f = std::pow(10, 2 + 4 * unit(random));
        const double r = std::pow(10, 1 + 5 * unit(random));
        const double rs = k % 3 == 0 ? 0 : r * unit(random);
        // Time constants from a hundredth of a step to ten periods.
        const double tau = std::pow(10, -2 + 4 * unit(random)) * (1 / f) / n * (k % 2 == 0 ? n : 1);
        const double c = tau / (r + rs);
        const auto ni = static_cast<std::int32_t>(1 + unit(random) * 200);
        SCOPED_TRACE(k);
        ExpectSameAsTheArrays(Circuit(10, d, f, r, c, rs, n, ni), 1 + 98 * unit(random), {});
    }
}

// The measure holds no arrays: a run whose arrays the memory limit refuses is measured, and one
// the step limit refuses is refused as the single run is.
TEST(SimulateMeasured, NeedsNoMemoryForItsSamples) {
    const SimulatedRun example = testing::ExampleCircuit(100000, 10, 1000);
    SimulationOptions tight;
    tight.memoryLimitBytes = 1000;
    SimulatedRun run = example;
    EXPECT_EQ(SimulatePeriods(run, tight).status, SimulationStatus::ArraysTooLarge);
    const MeasuredRun measured = SimulateMeasured(example, 10, tight);
    EXPECT_EQ(measured.outcome.status, SimulationStatus::Completed);
    EXPECT_TRUE(measured.edges.fall.reached);

    SimulationOptions few;
    few.maxSteps = 99999;
    ExpectSameAsTheArrays(example, 10, few);
    few.maxSteps = 100000 * 5;
    ExpectSameAsTheArrays(testing::Circuit(10, 0.5, 10e3, 1e6, 1e-6, 0, 100000, 300), 10, few);
}

// A stop request ends the measure at its next check, as it ends the single run.
TEST(SimulateMeasured, AStopRequestEndsIt) {
    RunControl control;
    control.stopRequested.store(true);
    SimulationOptions options;
    options.control = &control;
    const MeasuredRun measured = SimulateMeasured(testing::ExampleCircuit(1000, 10, 1000), 10, options);
    EXPECT_EQ(measured.outcome.status, SimulationStatus::Cancelled);
    EXPECT_EQ(measured.outcome.periodsRun, 0);
}

}  // namespace
}  // namespace vantelio
