#include "app/run_series.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "circuits.h"
#include "same_bits.h"

namespace vantelio {
namespace {

class RunSeriesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "run_series_test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    static RunSeries::Circuit Example(std::int32_t n, double cFactor, const std::string& mark) {
        RunSeries::Circuit circuit{testing::ExampleCircuit(n, 10), {}};
        circuit.circuit.C *= cFactor;
        circuit.texts[0] = mark;
        return circuit;
    }
    struct End {
        bool completed = false;
        std::vector<RunRecord> runs;
        SimulationStatus status = SimulationStatus::Completed;
        int count = 0;
    };
    // Waits for the series' end, and gives it.
    static End WaitForTheEnd(RunSeries& series) {
        End end;
        QObject::connect(
            &series, &RunSeries::finished,
            [&end](bool completed, const std::vector<RunRecord>& runs, const SimulationOutcome& failed) {
                end.completed = completed;
                end.runs = runs;
                end.status = failed.status;
                ++end.count;
            });
        QSignalSpy finished(&series, &RunSeries::finished);
        EXPECT_TRUE(finished.wait(30000));
        QCoreApplication::processEvents();  // nothing more comes after the end
        return end;
    }
};

// Every circuit runs in turn, and the series gives their records in order, the runs' own bits
// and texts.
TEST_F(RunSeriesTest, GivesEveryRecordInOrder) {
    MemoryBudget budget;
    RunSeries series(budget, 0);
    ASSERT_TRUE(series.start({Example(1000, 0.9, "veloce"), Example(500, 1.1, "lento")}));
    EXPECT_TRUE(series.inProgress());
    EXPECT_FALSE(series.start({Example(100, 1, "altro")})) << "one series at a time";
    const End end = WaitForTheEnd(series);
    EXPECT_FALSE(series.inProgress());
    ASSERT_TRUE(end.completed);
    EXPECT_EQ(end.count, 1);
    ASSERT_EQ(end.runs.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const RunSeries::Circuit wanted = k == 0 ? Example(1000, 0.9, "veloce") : Example(500, 1.1, "lento");
        SimulatedRun expected;
        static_cast<CircuitState&>(expected) = wanted.circuit;
        ASSERT_EQ(SimulatePeriods(expected).status, SimulationStatus::Completed);
        ASSERT_EQ(end.runs[k]->Vo.size(), expected.Vo.size());
        for (std::size_t i = 0; i < expected.Vo.size(); ++i) {
            ASSERT_TRUE(testing::SameBits(end.runs[k]->Vo[i], expected.Vo[i])) << k << ", " << i;
        }
        EXPECT_EQ(end.runs[k]->fieldTexts[0], wanted.texts[0]);
    }
}

// A run that does not complete ends the series with its outcome and no records; a cancel ends
// it as cancelled, and the circuits after it never start.
TEST_F(RunSeriesTest, EndsAtTheFirstRunThatDoesNotComplete) {
    MemoryBudget small([] { return std::uint64_t{64} << 20; });
    RunSeries refused(small, 0);
    ASSERT_TRUE(refused.start({Example(1000, 1, "piccolo"), Example(10'000'000, 1, "grande")}));
    End end = WaitForTheEnd(refused);
    EXPECT_FALSE(end.completed);
    EXPECT_TRUE(end.runs.empty());
    EXPECT_EQ(end.status, SimulationStatus::ArraysTooLarge);

    MemoryBudget budget;
    RunSeries cancelled(budget, 0);
    RunSeries::Circuit slow = Example(100000, 1, "lento");
    slow.circuit.NI = 1000;  // long enough to be stopped
    slow.circuit.C *= 1e6;
    ASSERT_TRUE(cancelled.start({slow, Example(1000, 1, "dopo")}));
    cancelled.cancel();
    end = WaitForTheEnd(cancelled);
    EXPECT_FALSE(end.completed);
    EXPECT_TRUE(end.runs.empty());
    EXPECT_EQ(end.status, SimulationStatus::Cancelled);
    EXPECT_FALSE(cancelled.inProgress());

    // Gone in the middle of a run: its service stops the run and waits for it.
    auto gone = std::make_unique<RunSeries>(budget, 0);
    ASSERT_TRUE(gone->start({slow, slow}));
    gone.reset();
}

}  // namespace
}  // namespace vantelio
