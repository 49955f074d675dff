#include "core/run/transient_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "circuits.h"
#include "core/reference_simulation.h"
#include "core/run/circuit_table.h"
#include "core/run/page_prefault.h"
#include "core/text/messages.h"
#include "run_comparison.h"

namespace vantelio {
namespace {

using testing::Circuit;
using testing::CircuitTable;
using testing::ExpectSameArrays;
using testing::ExpectSameRun;
using testing::Named;
using testing::SameBits;

// The worked example: r = Dt / (R C) = 0.1.
SimulatedRun WorkedExample(std::int32_t ni = 1) {
    return Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 1000, ni);
}

void ExpectAllZero(const SimulatedRun& s) {
    for (const auto* array : {&s.Vi, &s.Vc, &s.Vo}) {
        for (double v : *array) {
            ASSERT_TRUE(SameBits(v, 0.0));
        }
    }
}

TEST(SimulatePeriods, WorkedExample) {
    for (std::int32_t ni : {1, 1000}) {
        SCOPED_TRACE(ni);
        SimulatedRun s = WorkedExample(ni);
        const SimulationOutcome outcome = SimulatePeriods(s);
        ASSERT_EQ(outcome.status, SimulationStatus::Completed);
        EXPECT_TRUE(SameBits(s.Dt, 1.0000000000000001e-07));  // (1 / 10e3) / 1000, rounded twice
        EXPECT_NEAR(s.Dt, 1e-7, 1e-22);
        EXPECT_EQ(OnCountOf(1000, 0.5), 500);
        EXPECT_EQ(OffStartOf(1000, 0.5), 501);
        ASSERT_EQ(s.Vi.size(), 1002u);
        EXPECT_EQ(s.Vi[1], 0);
        for (int j = 2; j <= 500; ++j) {
            ASSERT_EQ(s.Vi[j], 10) << j;
        }
        for (int j = 501; j <= 1000; ++j) {
            ASSERT_EQ(s.Vi[j], 0) << j;
        }
        EXPECT_NEAR(s.Vo[2], 9.0, 1e-9);
        EXPECT_NEAR(s.Vo[3], 8.1, 1e-9);
        EXPECT_NEAR(s.Vo[500], 0, 1e-9);
        EXPECT_NEAR(s.Vo[501], -10.0, 1e-9);
        EXPECT_NEAR(s.Vo[502], -9.0, 1e-9);
        EXPECT_TRUE(SameBits(s.Vo[1], s.Vo[1000]));
        EXPECT_LT(std::fabs(s.Vo[1]), 1e-20);
        EXPECT_GT(std::fabs(s.Vo[1]), 1e-24);
        if (ni == 1) {
            EXPECT_NEAR(s.Vc[2], 1.0, 1e-12);
            EXPECT_NEAR(s.Vc[3], 1.9, 1e-12);
        }
    }
}

TEST(SimulatePeriods, SourceResistanceHalvesTheJumps) {
    SimulatedRun s = WorkedExample(1000);
    s.Rs = 1e3;
    ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    EXPECT_NEAR(s.Vo[501], -5.0, 0.01);
    EXPECT_NEAR(s.Vo[2], 5.0 * (1 - 0.05), 1e-6);  // r is 0.05 with Rs + R = 2 kohm
}

TEST(SimulatePeriods, DegenerateCountsLeaveEverythingZero) {
    const struct {
        const char* name;
        std::int32_t n;
        double d;
        std::int32_t ni;
        double dt;  // (1 / 10e3) / N
    } cases[] = {
        {"NI = 0", 1000, 0.5, 0, 1.0000000000000001e-07},
        {"NI negative", 1000, 0.5, -3, 1.0000000000000001e-07},
        {"OnCount = 0, below the half", 10, 0.04, 5, 1e-05},
        {"OnCount = 0, exactly the half", 10, 0.05, 5, 1e-05},
        {"OnCount = 1, N >= 2", 10, 0.1, 5, 1e-05},
        {"N = 1, D = 0.5", 1, 0.5, 5, 1e-04},
        {"halfway, m odd (N = 3, D = 0.5)", 3, 0.5, 1, 3.3333333333333335e-05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedRun s = Circuit(10, c.d, 10e3, 1e3, 1e-9, 0, c.n, c.ni);
        ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
        EXPECT_TRUE(SameBits(s.Dt, c.dt));
        ASSERT_EQ(s.Vc.size(), static_cast<std::size_t>(c.n) + 2);
        if (c.n == 3) {
            for (double v : s.Vi) {
                EXPECT_EQ(v, 0);
            }
        } else {
            ExpectAllZero(s);
        }
    }
}

TEST(SimulatePeriods, HalfwayWithEvenFloorSkipsAnIndex) {
    SimulatedRun s = Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 1001, 3);
    ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    EXPECT_EQ(OnCountOf(1001, 0.5), 500);
    EXPECT_EQ(OffStartOf(1001, 0.5), 502);
    EXPECT_EQ(s.Vi[500], 10);
    EXPECT_EQ(s.Vi[501], 0);
    EXPECT_EQ(s.Vo[501], 0);
    EXPECT_NE(s.Vc[501], 0);  // the last on-step's result
    EXPECT_TRUE(SameBits(s.Vc[502], s.Vc[500]));
    EXPECT_LT(s.Vo[502], -9.9);
}

TEST(SimulatePeriods, OnCountEqualToNOnlyCharges) {
    SimulatedRun s = Circuit(10, 0.99, 10e3, 1e3, 1e-6, 0, 10, 4);
    ASSERT_EQ(OffStartOf(10, 0.99), 11);
    ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    for (int j = 1; j <= 11; ++j) {
        EXPECT_EQ(s.Vi[j], 10) << j;
    }
    for (int j = 3; j <= 10; ++j) {  // index 1 holds the copy of index N
        EXPECT_GT(s.Vc[j], s.Vc[j - 1]) << j;
    }
}

TEST(SimulatePeriods, SingleSampleAboveHalfDuty) {
    SimulatedRun s = Circuit(10, 0.7, 10e3, 1e3, 1e-9, 500, 1, 7);
    ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    EXPECT_TRUE(SameBits(s.Dt, 1e-04));
    EXPECT_EQ(s.Vi[1], 10);
    EXPECT_EQ(s.Vi[2], 10);
    // ((Dt E / ((Rs + R) C)) (C R)) / Dt, about E R / (Rs + R) = 6.67 V, to the last bit.
    const double expected = 6.666666666666667;
    EXPECT_TRUE(SameBits(s.Vo[1], expected));
    EXPECT_TRUE(SameBits(s.Vo[2], expected));
    EXPECT_EQ(s.Vc[1], 0);
    EXPECT_EQ(s.Vc[2], 0);  // reset by the boundary copy in every period
}

TEST(SimulatePeriods, StopsWhenAnUnstableStepOverflows) {
    // r = Dt / ((Rs + R) C) = 1e-5 / 2e-6 = 5.
    SimulatedRun s = Circuit(10, 0.5, 10e3, 10e3, 0.2e-9, 0, 10, 1000);
    const SimulationOutcome outcome = SimulatePeriods(s);
    EXPECT_EQ(outcome.status, SimulationStatus::NonFiniteVc);
    EXPECT_GT(outcome.period, 1);
    for (const auto* array : {&s.Vi, &s.Vc, &s.Vo}) {
        for (double v : *array) {
            ASSERT_TRUE(std::isfinite(v));  // what was stored stays, and it is finite
        }
    }
    // Up to the failing index the arrays hold what the reference stored before it stopped.
    SimulatedRun reference = Circuit(10, 0.5, 10e3, 10e3, 0.2e-9, 0, 10, 1000);
    const testing::ReferenceOutcome expected = testing::ReferenceSimulation(reference);
    EXPECT_EQ(expected.failed, true);
    EXPECT_EQ(expected.period, outcome.period);
    EXPECT_EQ(expected.index, outcome.index);
    ExpectSameArrays(s.Vc, reference.Vc, "Vc");
    ExpectSameArrays(s.Vo, reference.Vo, "Vo");
    ExpectSameArrays(s.Vi, reference.Vi, "Vi");
}

TEST(SimulatePeriods, RefusesCountsItCannotUse) {
    const struct {
        const char* name;
        std::int32_t n;
        SimulationStatus status;
        double dt;  // (1 / 10e3) / N, stored before the refusal
    } cases[] = {
        {"N = 0", 0, SimulationStatus::InvalidSampleCount, std::numeric_limits<double>::infinity()},
        {"N negative", -5, SimulationStatus::InvalidSampleCount, -2e-05},
        {"N largest", std::numeric_limits<std::int32_t>::max(), SimulationStatus::SampleCountTooLarge,
         4.656612875245797e-14},
        {"N beyond memory", std::numeric_limits<std::int32_t>::max() - 1, SimulationStatus::ArraysTooLarge,
         4.656612877414202e-14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedRun s = WorkedExample();
        s.Vi.assign(5, 1.0);  // a previous run's arrays are discarded or kept, never read
        s.N = c.n;
        EXPECT_EQ(SimulatePeriods(s).status, c.status);
        EXPECT_TRUE(SameBits(s.Dt, c.dt)) << s.Dt;
    }
    SimulatedRun s = WorkedExample();
    SimulationOptions options;
    options.memoryLimitBytes = 24 * 1001;  // one double short of the three arrays
    EXPECT_EQ(SimulatePeriods(s, options).status, SimulationStatus::ArraysTooLarge);
    EXPECT_TRUE(s.Vc.empty());
    options.memoryLimitBytes = 24 * 1002;
    EXPECT_EQ(SimulatePeriods(s, options).status, SimulationStatus::Completed);
}

TEST(SimulatePeriods, StopsBeforeAPeriodBeyondTheStepLimit) {
    // Dt / ((Rs + R) x C) just above 2: the voltages grow too slowly to overflow within the
    // limit and never settle, and no estimate refuses the run before it starts.
    auto unstable = [](std::int32_t ni) { return Circuit(10, 0.5, 10e3, 1, 1e-6 / 2.0000001, 0, 100, ni); };
    SimulatedRun s = unstable(300);
    SimulationOptions options;
    options.maxSteps = 100 * 40 + 50;
    const SimulationOutcome outcome = SimulatePeriods(s, options);
    EXPECT_EQ(outcome.status, SimulationStatus::WorkLimitExceeded);
    EXPECT_EQ(outcome.periodsRun, 40);
    EXPECT_EQ(outcome.maxSteps, 4050u);
    EXPECT_EQ(outcome.stepsRequested, 30000);
    // The arrays hold the 40th period, as a run of 40 periods leaves them.
    SimulatedRun forty = unstable(40);
    SimulatePeriods(forty);
    EXPECT_EQ(s.Vc, forty.Vc);
    // A run that settles stays within the limit, whatever its NI.
    SimulatedRun fast = Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 1000, 2147483647);
    options.maxSteps = 1000 * 100;
    EXPECT_EQ(SimulatePeriods(fast, options).status, SimulationStatus::Completed);
}

TEST(SimulatePeriods, RefusesAtOnceARunThatCannotSettleWithinTheStepLimit) {
    // Tau = 1 s against Dt = 1 us: some 3e7 steps before the transient could die out.
    SimulatedRun s = Circuit(10, 0.5, 10e3, 1e6, 1e-6, 0, 100, 300);
    s.Vi.assign(102, 1.0);  // arrays of an earlier run
    SimulationOptions options;
    options.maxSteps = 100 * 40 + 50;
    const SimulationOutcome refused = SimulatePeriods(s, options);
    EXPECT_EQ(refused.status, SimulationStatus::WouldNotSettle);
    EXPECT_EQ(refused.periodsRun, 0);
    EXPECT_DOUBLE_EQ(refused.stepRatio, 1e-6);
    EXPECT_NEAR(refused.stepsToSettle, 3e7, 1e3);
    EXPECT_TRUE(s.Vi.empty());
    // Within the limit, the same circuit runs.
    s.NI = 40;
    EXPECT_EQ(SimulatePeriods(s, options).status, SimulationStatus::Completed);
}

TEST(SimulatePeriods, ARepeatedRunReusesItsArraysZeroFilled) {
    // D = 0.3 writes every index; D = 0.5 at N = 1001 skips index 501, which must read 0 again.
    SimulatedRun s = Circuit(10, 0.3, 10e3, 1e3, 1e-9, 0, 1001, 300);
    ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    ASSERT_NE(s.Vc[501], 0);
    const double* const vc = s.Vc.data();
    s.D = 0.5;
    ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    EXPECT_EQ(s.Vc.data(), vc);
    SimulatedRun fresh = Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 1001, 300);
    SimulatePeriods(fresh);
    ExpectSameRun(s, fresh);
    // Another N gets arrays of its own size.
    s.N = 1000;
    ASSERT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    EXPECT_EQ(s.Vc.size(), 1002u);
}

TEST(SimulatePeriods, OverflowOfTheTimeConstantIsAFailure) {
    // (Rs + R) x C overflows: the first step fails although Vc would stay finite.
    SimulatedRun s = Circuit(10, 0.5, 10e3, 1e300, 1e10, 0, 100, 5);
    const SimulationOutcome outcome = SimulatePeriods(s);
    EXPECT_EQ(outcome.status, SimulationStatus::NonFiniteVc);
    EXPECT_EQ(outcome.period, 1);
    EXPECT_EQ(outcome.index, 2);
    EXPECT_EQ(s.Vi[1], 10);  // stored before the failing step
    // (Rs + R) x C so small that it is 0: a division by zero.
    SimulatedRun z = Circuit(10, 0.5, 10e3, 1e-200, 1e-200, 0, 100, 5);
    EXPECT_EQ(SimulatePeriods(z).status, SimulationStatus::NonFiniteVc);
}

// Both builds of the stepping loop: the automatic one is the VEX-encoded loop where the
// processor has AVX.
TEST(SimulatePeriods, AgreesBitForBitWithTheWrittenArithmetic) {
#if defined(__x86_64__)
    EXPECT_EQ(VexKernelAvailable(), __builtin_cpu_supports("avx") != 0);
#endif
    for (SimulationKernel kernel : {SimulationKernel::Automatic, SimulationKernel::Baseline}) {
        SCOPED_TRACE(kernel == SimulationKernel::Automatic ? "automatic kernel" : "baseline kernel");
        for (Named& c : CircuitTable()) {
            SCOPED_TRACE(c.name);
            SimulatedRun reference = c.circuit;
            const testing::ReferenceOutcome expected = testing::ReferenceSimulation(reference);
            // Without and with the stop checks and progress of a run on the worker thread.
            for (const bool controlled : {false, true}) {
                SCOPED_TRACE(controlled ? "with a run control" : "without a run control");
                SimulatedRun s = c.circuit;
                SimulationOptions full;
                full.steadyStateStop = false;
                full.kernel = kernel;
                RunControl control;
                if (controlled) {
                    full.control = &control;
                }
                const SimulationOutcome outcome = SimulatePeriods(s, full);
                EXPECT_EQ(outcome.status != SimulationStatus::Completed, expected.failed);
                EXPECT_EQ(outcome.period, expected.period);
                EXPECT_EQ(outcome.index, expected.index);
                ExpectSameRun(s, reference);
            }
        }
    }
}

// Phases longer than one block of steps between two stop checks: the blocks join without a
// seam, and the progress counts every step.
TEST(SimulatePeriods, BlocksBetweenStopChecksJoinBitForBit) {
    const std::int32_t n = 3 * kStepsBetweenChecks + 7;
    for (double d : {0.5, 0.9}) {
        SCOPED_TRACE(d);
        SimulatedRun reference = Circuit(10, d, 10e3, 1e6, 1e-9, 0, n, 3);
        testing::ReferenceSimulation(reference);
        SimulatedRun s = Circuit(10, d, 10e3, 1e6, 1e-9, 0, n, 3);
        RunControl control;
        SimulationOptions options;
        options.control = &control;
        ASSERT_EQ(SimulatePeriods(s, options).status, SimulationStatus::Completed);
        ExpectSameRun(s, reference);
        // Published at the last check: within the last period, past its start.
        EXPECT_GT(control.stepsDone.load(), 2u * static_cast<std::uint64_t>(n));
        EXPECT_LT(control.stepsDone.load(), 3u * static_cast<std::uint64_t>(n));
    }
}

TEST(SimulatePeriods, AStopRequestEndsTheRunAtItsNextCheck) {
    // Asked before the start: not a step is taken.
    SimulatedRun s = Circuit(10, 0.5, 10e3, 1e6, 1e-6, 0, 1000, 1000);
    RunControl control;
    control.stopRequested = true;
    SimulationOptions options;
    options.control = &control;
    SimulationOutcome outcome = SimulatePeriods(s, options);
    EXPECT_EQ(outcome.status, SimulationStatus::Cancelled);
    EXPECT_EQ(outcome.periodsRun, 0);
    EXPECT_EQ(control.stepsDone.load(), 0u);
    EXPECT_TRUE(CoversSamples(s));                                     // the zero-filled arrays are there
    EXPECT_EQ(StopMessage(outcome, TraceStatus::Completed, ","), "");  // no message for it

    // Asked from another thread during a run of long periods: the run stops within them.
    SimulatedRun slow = Circuit(10, 0.5, 10e3, 1e6, 1e-6, 0, 2'000'000, 400);
    RunControl running;
    options.control = &running;
    SimulationOutcome stopped;
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        stopped = SimulatePeriods(slow, options);
        ended = true;
    });
    while (running.stepsDone.load() < 2u * kStepsBetweenChecks && !ended) {
        std::this_thread::yield();
    }
    running.stopRequested = true;
    worker.join();
    EXPECT_EQ(stopped.status, SimulationStatus::Cancelled);
    EXPECT_GE(stopped.period, 1);
    EXPECT_LT(stopped.periodsRun, 400);
    EXPECT_LT(running.stepsDone.load(), 800'000'000u);
}

// Block edges against the phases: the on-phase ending on a block's last sample, the skipped
// index opening a block, and phases longer than a block of steps between two stop checks.
std::vector<Named> BlockEdgeCircuits() {
    const std::int32_t long_n = 3 * kStepsBetweenChecks + 7;
    return {
        {"on-phase ends a block", Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 512, 20)},
        {"skipped index opens a block", Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 513, 20)},
        {"off-phase starts on a block's last sample", Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 1023, 20)},
        {"the same with a growing Vo", Circuit(10, 0.5, 10e3, 1e3, -1e-7, 0, 1023, 1)},
        {"one whole block", Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 256, 20)},
        {"long phases", Circuit(10, 0.5, 10e3, 1e6, 1e-9, 0, long_n, 2)},
        {"long on-phase", Circuit(10, 0.9, 10e3, 1e6, 1e-9, 0, long_n, 2)},
        {"negative capacitance, zeros of both signs", Circuit(10, 0.5, 10e3, 1e3, -1e-9, 0, 700, 2)},
    };
}

// Arrays of the same size are reused without being zero-filled first: whatever they held, the
// run leaves what it leaves on new arrays, stops included.
TEST(SimulatePeriods, ReusedArraysGiveTheResultOfNewOnes) {
    std::vector<Named> circuits = CircuitTable();
    for (Named& c : BlockEdgeCircuits()) {
        circuits.push_back(c);
    }
    // r = 5: Vc overflows within the first period, in its on-phase or in its off-phase.
    circuits.push_back({"overflow in the first on-phase", Circuit(10, 0.5, 10e3, 10e3, 1e-12, 0, 2000, 3)});
    circuits.push_back({"overflow in the first off-phase", Circuit(10, 0.1, 10e3, 10e3, 1e-12, 0, 2000, 3)});
    circuits.push_back({"D out of range", Circuit(10, 1.5, 10e3, 1e3, 1e-9, 0, 100, 3)});
    for (Named& c : circuits) {
        SCOPED_TRACE(c.name);
        if (c.circuit.N < 1 || c.circuit.N > 1'000'000) {
            continue;
        }
        // With and without the steady-state stop, and stopped before its first step.
        for (const int mode : {0, 1, 2}) {
            SCOPED_TRACE(mode);
            SimulationOptions options;
            options.steadyStateStop = mode != 1;
            RunControl control;
            control.stopRequested = mode == 2;
            options.control = &control;
            SimulatedRun fresh = c.circuit;
            const SimulationOutcome expected = SimulatePeriods(fresh, options);
            SimulatedRun reused = c.circuit;
            const auto size = static_cast<std::size_t>(c.circuit.N) + 2;
            reused.Vi.assign(size, 123.0);
            reused.Vc.assign(size, -7.5);
            reused.Vo.assign(size, std::numeric_limits<double>::quiet_NaN());
            const double* before = reused.Vi.data();
            const SimulationOutcome outcome = SimulatePeriods(reused, options);
            EXPECT_EQ(reused.Vi.data(), before);  // the same arrays
            EXPECT_EQ(outcome.status, expected.status);
            EXPECT_EQ(outcome.period, expected.period);
            EXPECT_EQ(outcome.index, expected.index);
            EXPECT_EQ(outcome.periodsRun, expected.periodsRun);
            ExpectSameRun(reused, fresh);
            EXPECT_TRUE(SameBits(reused.MinVo, fresh.MinVo));
            EXPECT_TRUE(SameBits(reused.MaxVo, fresh.MaxVo));
            EXPECT_TRUE(SameBits(reused.MaxVi, fresh.MaxVi));
            EXPECT_EQ(reused.blockExtrema.size(), fresh.blockExtrema.size());
        }
    }
}

// New arrays large enough to be faulted in ahead of the loop by helper threads give the bits of
// the same run on reused arrays, and of the reference; a stop in their first period leaves zeros
// after what was written.
TEST(SimulatePeriods, LargeNewArraysFaultedAheadGiveTheSameRun) {
    const std::int32_t n = 3'000'000;  // 72 MB of arrays
    ASSERT_GE(ArraysBytes(n), kPrefaultBytes);
    SimulatedRun fresh = Circuit(10, 0.3, 10e3, 1e4, 1e-9, 50, n, 2);
    ASSERT_EQ(SimulatePeriods(fresh).status, SimulationStatus::Completed);
    SimulatedRun reused = fresh;
    ASSERT_EQ(SimulatePeriods(reused).status, SimulationStatus::Completed);
    ExpectSameRun(reused, fresh);
    SimulatedRun reference = Circuit(10, 0.3, 10e3, 1e4, 1e-9, 50, n, 2);
    ASSERT_FALSE(testing::ReferenceSimulation(reference).failed);
    ExpectSameRun(reference, fresh);

    SimulatedRun stopped = Circuit(10, 0.3, 10e3, 1e4, 1e-9, 50, n, 2);
    RunControl control;
    control.stopRequested = true;
    SimulationOptions options;
    options.control = &control;
    ASSERT_EQ(SimulatePeriods(stopped, options).status, SimulationStatus::Cancelled);
    EXPECT_TRUE(std::all_of(stopped.Vo.begin(), stopped.Vo.end(), [](double v) { return v == 0; }));
}

// A fresh array of samples is zero, also where its memory held other values before.
TEST(Samples, ANewArrayIsZero) {
    for (const std::size_t n : {std::size_t{1000}, std::size_t{1} << 23}) {
        {
            Samples used(n);
            std::fill(used.begin(), used.end(), 42.0);
        }
        const Samples fresh(n);
        EXPECT_TRUE(std::all_of(fresh.begin(), fresh.end(), [](double v) { return SameBits(v, 0.0); })) << n;
    }
}

// A stop within the first period of a run on reused arrays leaves the values written up to the
// check that stopped it, as a run on new arrays does, and zeros after them.
TEST(SimulatePeriods, AStopInTheFirstPeriodOnReusedArraysLeavesZerosAfterIt) {
    const std::int32_t n = 40 * kStepsBetweenChecks + 7;
    for (const double d : {0.9, 0.2}) {  // stopped in the on-phase, in the off-phase
        SCOPED_TRACE(d);
        SimulatedRun full = Circuit(10, d, 10e3, 1e6, 1e-9, 0, n, 1);
        ASSERT_EQ(SimulatePeriods(full).status, SimulationStatus::Completed);
        const auto onCount = static_cast<std::size_t>(OnCountOf(n, d));
        bool stoppedWithin = false;
        for (int attempt = 0; attempt < 20 && !stoppedWithin; ++attempt) {
            SimulatedRun s = full;
            std::fill(s.Vi.begin(), s.Vi.end(), 123.0);
            std::fill(s.Vc.begin(), s.Vc.end(), -7.5);
            std::fill(s.Vo.begin(), s.Vo.end(), 4.0);
            // Asked once the phase of the case has published its first check.
            const std::uint64_t from = d > 0.5 ? 1 : onCount;
            RunControl control;
            std::atomic<bool> ended{false};
            std::thread watcher([&control, &ended, from] {
                while (control.stepsDone.load() < from && !ended.load()) {
                }
                control.stopRequested = true;
            });
            SimulationOptions options;
            options.control = &control;
            const SimulationOutcome outcome = SimulatePeriods(s, options);
            ended = true;
            watcher.join();
            // The steps published at the stop: the last index the loop wrote.
            const auto to = static_cast<std::size_t>(control.stepsDone.load());
            if (outcome.status != SimulationStatus::Cancelled || outcome.periodsRun != 1 ||
                (to >= onCount) != (d < 0.5)) {
                continue;  // the watcher was late: the run ended, or left the phase
            }
            stoppedWithin = true;
            EXPECT_EQ(s.Vi[1], 10);
            for (std::size_t j = 0; j < s.Vi.size(); ++j) {
                const bool written = j >= 1 && j <= to;
                if (j >= 2 && written) {
                    ASSERT_TRUE(SameBits(s.Vi[j], full.Vi[j])) << "Vi(" << j << ")";
                    ASSERT_TRUE(SameBits(s.Vo[j], full.Vo[j])) << "Vo(" << j << ")";
                } else if (!written) {
                    ASSERT_TRUE(SameBits(s.Vi[j], 0.0)) << "Vi(" << j << ")";
                    ASSERT_TRUE(SameBits(s.Vo[j], 0.0)) << "Vo(" << j << ")";
                }
                const bool written_c = j >= 2 && j <= to + 1;
                ASSERT_TRUE(SameBits(s.Vc[j], written_c ? full.Vc[j] : 0.0)) << "Vc(" << j << ")";
            }
        }
        EXPECT_TRUE(stoppedWithin);
    }
}

// What a scan of samples first..last in index order gives, as the blocks must hold it.
TraceRanges ScanInOrder(const SimulatedRun& s, std::int64_t first, std::int64_t last) {
    const auto at = [](const Samples& v, std::int64_t k) { return v[static_cast<std::size_t>(k)]; };
    TraceRanges r{at(s.Vi, first), at(s.Vi, first), at(s.Vo, first), at(s.Vo, first)};
    for (std::int64_t k = first + 1; k <= last; ++k) {
        if (!(at(s.Vi, k) > r.viLo))
            r.viLo = at(s.Vi, k);
        if (at(s.Vi, k) > r.viHi)
            r.viHi = at(s.Vi, k);
        if (!(at(s.Vo, k) > r.voLo))
            r.voLo = at(s.Vo, k);
        if (at(s.Vo, k) > r.voHi)
            r.voHi = at(s.Vo, k);
    }
    return r;
}

// The run records the ranges of each whole block of samples and the extrema of the arrays as
// it writes them: the same bits as scans of the arrays it leaves, on both kernels.
TEST(SimulatePeriods, RecordsTheExtremaOfWhatItLeaves) {
    std::vector<Named> circuits = CircuitTable();
    for (Named& c : BlockEdgeCircuits()) {
        circuits.push_back(c);
    }
    for (SimulationKernel kernel : {SimulationKernel::Automatic, SimulationKernel::Baseline}) {
        SCOPED_TRACE(kernel == SimulationKernel::Automatic ? "automatic kernel" : "baseline kernel");
        for (const Named& c : circuits) {
            SCOPED_TRACE(c.name);
            SimulatedRun s = c.circuit;
            SimulationOptions options;
            options.kernel = kernel;
            const SimulationOutcome outcome = SimulatePeriods(s, options);
            // A stopped run records no extrema and no block ranges.
            SimulatedRun scanned = s;
            scanned.MaxVi = scanned.MaxVo = scanned.MinVo = 0;
            if (outcome.status == SimulationStatus::Completed) {
                ASSERT_TRUE(FindMaxAbsVi(scanned));
                ASSERT_TRUE(FindMaxAbsVo(scanned));
                ASSERT_TRUE(FindMinVo(scanned));
            }
            EXPECT_TRUE(SameBits(s.MaxVi, scanned.MaxVi));
            EXPECT_TRUE(SameBits(s.MaxVo, scanned.MaxVo));
            EXPECT_TRUE(SameBits(s.MinVo, scanned.MinVo)) << s.MinVo << " != " << scanned.MinVo;
            if (outcome.status != SimulationStatus::Completed) {
                EXPECT_TRUE(s.blockExtrema.empty());
                continue;
            }
            ASSERT_TRUE(HasBlockExtrema(s));
            for (std::size_t b = 0; b < s.blockExtrema.size(); ++b) {
                const auto first = static_cast<std::int64_t>(b) * kExtremaBlock + 1;
                const TraceRanges expected = ScanInOrder(s, first, first + kExtremaBlock - 1);
                const TraceRanges& r = s.blockExtrema[b];
                ASSERT_TRUE(SameBits(r.viLo, expected.viLo) && SameBits(r.viHi, expected.viHi) &&
                            SameBits(r.voLo, expected.voLo) && SameBits(r.voHi, expected.voHi))
                    << "block " << b;
            }
        }
    }
}

TEST(SimulatePeriods, SteadyStateStopLeavesTheFullRunsResult) {
    int stoppedEarly = 0;
    for (Named& c : CircuitTable()) {
        SCOPED_TRACE(c.name);
        SimulatedRun full = c.circuit;
        SimulationOptions noStop;
        noStop.steadyStateStop = false;
        const SimulationOutcome a = SimulatePeriods(full, noStop);
        SimulatedRun stopped = c.circuit;
        const SimulationOutcome b = SimulatePeriods(stopped);
        EXPECT_EQ(a.status, b.status);
        EXPECT_EQ(a.period, b.period);
        EXPECT_EQ(a.index, b.index);
        ExpectSameRun(full, stopped);
        EXPECT_LE(b.periodsRun, a.periodsRun);
        if (b.periodsRun < a.periodsRun) {
            ++stoppedEarly;
        }
    }
    EXPECT_GE(stoppedEarly, 8);  // the stop did happen in most of the table
}

TEST(SimulatePeriods, SlowDecayDoesNotStopEarly) {
    SimulatedRun s = Circuit(10, 0.5, 10e3, 1e6, 1e-6, 0, 100, 300);
    EXPECT_EQ(SimulatePeriods(s).periodsRun, 300);
}

}  // namespace
}  // namespace vantelio
