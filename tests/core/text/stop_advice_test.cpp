// The advice of every stop message, followed literally: the run it gives is not stopped for the
// same reason, and a figure the message names is the largest that fits (one more is stopped).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <regex>
#include <string>

#include "circuits.h"
#include "core/run/available_memory.h"
#include "core/run/transient_simulation.h"
#include "core/text/messages.h"

namespace vantelio {
namespace {

using testing::Circuit;

// The figure of the advice: after the last "al massimo " or "al massimo di " of a message.
std::int64_t Figure(const std::string& message) {
    const std::regex figure("al massimo (di )?([0-9]+)");
    std::int64_t last = -1;
    for (auto it = std::sregex_iterator(message.begin(), message.end(), figure); it != std::sregex_iterator();
         ++it) {
        last = std::stoll((*it)[2].str());
    }
    EXPECT_GE(last, 0) << message;
    return last;
}

// Tau = 1 s against a period of 100 us: no steady state within any limit here.
SimulatedRun Slow(std::int32_t n, std::int32_t ni) {
    return Circuit(10, 0.5, 10e3, 1e6, 1e-6, 0, n, ni);
}

SimulationStatus StatusOf(SimulatedRun s, const SimulationOptions& options) {
    return SimulatePeriods(s, options).status;
}

TEST(StopAdvice, TheLargestNThatFitsTheMemory) {
    SimulationOptions options;
    options.memoryLimitBytes = 1'000'000;
    SimulatedRun s = testing::ExampleCircuit(100000, 10, 5);
    const SimulationOutcome refused = SimulatePeriods(s, options);
    ASSERT_EQ(refused.status, SimulationStatus::ArraysTooLarge);
    const std::int64_t n = Figure(StopMessage(refused, TraceStatus::Completed, ","));
    EXPECT_EQ(n, 39060);  // (39060 + 2) x 24 = 937 488 bytes: a sixteenth below the limit
    EXPECT_EQ(n, AdvisedSampleCount(1'000'000));
    // It runs, and still does once the program has grown by up to that sixteenth.
    for (const std::uint64_t limit : {1'000'000, 1'000'000 - 62'000}) {
        SCOPED_TRACE(limit);
        options.memoryLimitBytes = limit;
        EXPECT_EQ(StatusOf(testing::ExampleCircuit(static_cast<std::int32_t>(n), 10, 5), options),
                  SimulationStatus::Completed);
    }
}

// In a memory cgroup the program's own growth between two presses comes out of the same limit:
// the N that the first message advises runs at the first try, with the usage grown meanwhile
// by what a refused press and a few exports add (a fake cgroup tree, 300 MB).
TEST(StopAdvice, TheAdviceHoldsInAContainerWhoseUsageGrows) {
    char pattern[] = "/tmp/vantelio-cgroup-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    const auto write = [&root](const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("proc/meminfo", "MemTotal:       16000000 kB\nMemAvailable:    8000000 kB\n");
    write("proc/self/status", "Name:\tvantelio\nVmSize:\t  100000 kB\nVmData:\t   50000 kB\n");
    write("proc/self/cgroup", "0::/\n");
    write("sys/fs/cgroup/memory.max", "300000000\n");
    write("sys/fs/cgroup/memory.current", "60000000\n");
    SimulationOptions first;
    first.memoryLimitBytes = ArrayAllowance(AvailableMemoryBytes(root.string()), 0);
    SimulatedRun s = testing::ExampleCircuit(42'000'000, 10, 1);
    const SimulationOutcome refused = SimulatePeriods(s, first);
    ASSERT_EQ(refused.status, SimulationStatus::ArraysTooLarge);
    const std::int64_t n = Figure(StopMessage(refused, TraceStatus::Completed, ","));
    ASSERT_GT(n, 1);
    // The usage grows by 5 MB before the next press.
    write("sys/fs/cgroup/memory.current", "65000000\n");
    SimulationOptions second;
    second.memoryLimitBytes = ArrayAllowance(AvailableMemoryBytes(root.string()), 0);
    EXPECT_LT(second.memoryLimitBytes, first.memoryLimitBytes);
    EXPECT_EQ(StatusOf(testing::ExampleCircuit(static_cast<std::int32_t>(n), 10, 1), second),
              SimulationStatus::Completed);
    std::filesystem::remove_all(root);
}

TEST(StopAdvice, OnePeriodBeyondTheStepLimitIsRefusedBeforeAnyArray) {
    SimulationOptions options;
    options.maxSteps = 1000;
    SimulatedRun s = Slow(5000, 3);
    const SimulationOutcome refused = SimulatePeriods(s, options);
    ASSERT_EQ(refused.status, SimulationStatus::PeriodTooLong);
    EXPECT_TRUE(s.Vi.empty());
    const std::string message = StopMessage(refused, TraceStatus::Completed, ",");
    EXPECT_EQ(message,
              "La simulazione non è partita: un solo periodo di N = 5000 campioni richiederebbe più passi di "
              "calcolo del massimo di 1000. Scrivi un N più piccolo (al massimo 1000).");
    const std::int64_t n = Figure(message);
    EXPECT_NE(StatusOf(Slow(static_cast<std::int32_t>(n), 3), options), SimulationStatus::PeriodTooLong);
    EXPECT_EQ(StatusOf(Slow(static_cast<std::int32_t>(n + 1), 3), options), SimulationStatus::PeriodTooLong);
}

TEST(StopAdvice, TheLargestNIWhoseStepsFitTheLimit) {
    SimulationOptions options;
    options.maxSteps = 1'000'000;
    const SimulationOutcome refused = [&] {
        SimulatedRun s = Slow(1000, 100000);
        return SimulatePeriods(s, options);
    }();
    ASSERT_EQ(refused.status, SimulationStatus::WouldNotSettle);
    const std::int64_t ni = Figure(StopMessage(refused, TraceStatus::Completed, ","));
    EXPECT_EQ(ni, 1000);
    EXPECT_EQ(StatusOf(Slow(1000, static_cast<std::int32_t>(ni)), options), SimulationStatus::Completed);
    EXPECT_EQ(StatusOf(Slow(1000, static_cast<std::int32_t>(ni + 1)), options),
              SimulationStatus::WouldNotSettle);
}

// Step figures are whole numbers, so that one just over the limit reads larger than it.
TEST(StopAdvice, StepFiguresInOneStyle) {
    // Tau = 1000 s: some 3e9 steps to settle.
    SimulatedRun s = Circuit(10, 0.5, 10e3, 1e6, 1e-3, 0, 10, 100000001);
    const SimulationOutcome refused = SimulatePeriods(s);
    ASSERT_EQ(refused.status, SimulationStatus::WouldNotSettle);
    const std::string message = StopMessage(refused, TraceStatus::Completed, ",");
    EXPECT_NE(message.find("N x NI = 1000000010 passi"), std::string::npos) << message;
    EXPECT_NE(message.find("(al massimo 1000000000 passi)"), std::string::npos) << message;
}

// All-zero waveforms for want of on-phase samples: N x D must be above 1.5, and just above it
// the waveforms are not all zero.
TEST(StopAdvice, OnPhaseSamplesThatRemainAfterTheCopies) {
    const struct {
        std::int32_t n;
        double d;  // N x D = 1.5 exactly
        double above;
    } cases[] = {{100, 0.015, 0.016}, {1000, 0.0015, 0.0016}, {300, 0.005, 0.0055}, {3, 0.5, 0.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        SimulatedRun at = Circuit(10, c.d, 10e3, 1e3, 1e-9, 0, c.n, 20);
        const SimulationOutcome zero = SimulatePeriods(at);
        ASSERT_EQ(zero.status, SimulationStatus::Completed);
        EXPECT_EQ(at.MaxVi, 0);
        EXPECT_NE(StopMessage(zero, TraceStatus::ZeroExtremum, ",").find("(N x D deve valere più di 1,5)"),
                  std::string::npos);
        SimulatedRun above = Circuit(10, c.above, 10e3, 1e3, 1e-9, 0, c.n, 20);
        const SimulationOutcome drawn = SimulatePeriods(above);
        ASSERT_EQ(drawn.status, SimulationStatus::Completed);
        EXPECT_GT(above.MaxVi, 0);
        EXPECT_GT(above.MaxVo, 0);
    }
}

}  // namespace
}  // namespace vantelio
