#include "app/run_service.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <string>

#include "circuits.h"
#include "core/exact/exact_deviation.h"

namespace vantelio {
namespace {

// The service's runs end through the event loop.
class RunServiceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "run_service_test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    // Starts the circuit and waits for its end; the record of a completed run.
    RunRecord runToTheEnd(const CircuitState& circuit, SimulationStatus expected) {
        QSignalSpy ended(&service, &RunService::ended);
        RunRecord taken;
        const auto connection =
            QObject::connect(&service, &RunService::ended, [&] { taken = service.takeRun(); });
        EXPECT_TRUE(service.start(circuit, {}, 0));
        EXPECT_TRUE(service.inProgress());
        EXPECT_TRUE(ended.wait(20000));
        QObject::disconnect(connection);
        EXPECT_FALSE(service.inProgress());
        EXPECT_EQ(ended.count(), 1);
        if (ended.count() == 1) {
            EXPECT_EQ(ended[0][0].value<SimulationOutcome>().status, expected);
        }
        return taken;
    }

    MemoryBudget budget;
    RunService service{budget};
};

// A completed run is the single run's, bit for bit; once its record is let go, the next run of
// the same N writes into its arrays.
TEST_F(RunServiceTest, ACompletedRunIsTheSimulationsAndItsArraysServeTheNext) {
    const SimulatedRun expected = testing::SimulatedExample(1000, 10);
    RunRecord run = runToTheEnd(testing::ExampleCircuit(1000, 10), SimulationStatus::Completed);
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->Vo.size(), expected.Vo.size());
    for (std::size_t k = 0; k < expected.Vo.size(); k += 97) {
        EXPECT_TRUE(testing::SameBits(run->Vo[k], expected.Vo[k])) << k;
    }
    EXPECT_EQ(service.spareArrays(), nullptr);  // the record holds them
    const double* arrays = run->Vi.data();
    run.reset();
    EXPECT_EQ(service.spareArrays(), arrays);
    EXPECT_GE(service.spareBytes(), 3 * expected.Vo.size() * sizeof(double));
    const RunRecord next = runToTheEnd(testing::ExampleCircuit(1000, 10), SimulationStatus::Completed);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Vi.data(), arrays);
    EXPECT_EQ(service.spareArrays(), nullptr);
}

// The deviation taken on a thread of its own while the run writes its last period is the one
// pass's, bit for bit; and the run's record carries it.
TEST_F(RunServiceTest, TheDeviationTakenAlongsideTheRunIsTheOnePasssFigure) {
    for (const std::int32_t periods : {1, 3}) {
        for (const std::int32_t n : {300000, 300001, 1000000}) {
            SCOPED_TRACE(std::to_string(n) + " samples, " + std::to_string(periods) + " periods");
            // C ten times the example's: no steady-state stop before the last period.
            CircuitState circuit = testing::ExampleCircuit(n, 10, periods);
            circuit.C *= 10;
            const RunRecord run = runToTheEnd(circuit, SimulationStatus::Completed);
            ASSERT_NE(run, nullptr);
            ASSERT_TRUE(run->exactDeviation);
            const ExactDeviation alone = DeviationFromExact(*run);
            EXPECT_TRUE(testing::SameBits(run->exactDeviation->volts, alone.volts));
            EXPECT_TRUE(testing::SameBits(run->exactDeviation->steppingVolts, alone.steppingVolts));
            EXPECT_TRUE(testing::SameBits(run->exactDeviation->edgeVolts, alone.edgeVolts));
            EXPECT_EQ(run->exactDeviation->unwrittenSample, alone.unwrittenSample);
            EXPECT_GT(alone.volts, 0);
        }
    }
}

// A cancelled run gives no record, and its arrays stay for the next run.
TEST_F(RunServiceTest, ACancelledRunEndsWithoutARecord) {
    // tau = 100 s: no steady state within NI = 100000 periods.
    CircuitState slow = testing::ExampleCircuit(1000, 10, 100000);
    slow.C = 1e-2;
    QSignalSpy ended(&service, &RunService::ended);
    RunRecord taken;
    QObject::connect(&service, &RunService::ended, [&] { taken = service.takeRun(); });
    ASSERT_TRUE(service.start(slow, {}, 0));
    EXPECT_FALSE(service.start(slow, {}, 0)) << "one run at a time";
    service.cancel();
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_EQ(ended[0][0].value<SimulationOutcome>().status, SimulationStatus::Cancelled);
    EXPECT_EQ(taken, nullptr);
    EXPECT_NE(service.spareArrays(), nullptr);
}

}  // namespace
}  // namespace vantelio
