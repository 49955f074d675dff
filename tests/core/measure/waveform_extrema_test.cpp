/*
 * Checks the scans that set MaxVi, MaxVo and MinVo of a run, on simulated circuits, on hand-made
 * arrays and against a plain loop. Simulated builds a circuit and runs it, and FindAll then
 * applies the three scans, each of which writes its own field. The last test compares the fields
 * that a simulation fills in by itself with those of a fresh scan of the same samples.
 */
#include "core/measure/waveform_extrema.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "core/run/transient_simulation.h"

#include "circuits.h"

namespace vantelio {
namespace {

using testing::SameBits;

// With the defaults Dt is 0.1 us and, at rs = 0, tau = 1 kohm * 1 nF = 1 us, so a transient dies
// out well within each half period.
SimulatedRun Simulated(double rs, std::int32_t n = 1000, double d = 0.5, std::int32_t ni = 1000) {
    SimulatedRun s = testing::Circuit(10, d, 10e3, 1e3, 1e-9, rs, n, ni);
    EXPECT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    return s;
}

void FindAll(SimulatedRun& s) {
    EXPECT_TRUE(FindMaxAbsVo(s));
    EXPECT_TRUE(FindMaxAbsVi(s));
    EXPECT_TRUE(FindMinVo(s));
}

TEST(WaveformExtrema, WorkedExample) {
    SimulatedRun s = Simulated(0);
    FindAll(s);
    EXPECT_EQ(s.MaxVi, 10);
    // MaxVo is a magnitude, here that of a negative sample: the end of a period copies sample N
    // over index 1, which leaves about 9 V at index 2 as the highest positive value.
    EXPECT_EQ(s.MaxVo, -s.Vo[501]);  // the falling edge; index 1 no longer holds the rising one
    EXPECT_NEAR(s.MaxVo, 10, 1e-9);
    EXPECT_EQ(s.MinVo, s.Vo[501]);

    // Rs equals R, so the output gets half of each edge: 10 * 1000 / 2000 = 5.
    SimulatedRun withRs = Simulated(1e3);
    FindAll(withRs);
    EXPECT_NEAR(withRs.MaxVo, 5, 0.01);
    EXPECT_NEAR(withRs.MinVo, -5, 0.01);
}

TEST(WaveformExtrema, AllZeroWaveforms) {
    // Three ways to get only zeros: no period at all; 10 * 0.04 = 0.4, which rounds to no
    // on-sample; and 10 * 0.1 = 1 on-sample, whose index 1 is overwritten with sample N at the end
    // of the period. The 7s show that the scans write their zeros.
    for (SimulatedRun s : {Simulated(0, 1000, 0.5, 0), Simulated(0, 10, 0.04), Simulated(0, 10, 0.1)}) {
        s.MaxVi = s.MaxVo = s.MinVo = 7;
        FindAll(s);
        EXPECT_EQ(s.MaxVi, 0);
        EXPECT_EQ(s.MaxVo, 0);
        EXPECT_EQ(s.MinVo, 0);
    }
}

// With N = 1, D = 0.7 rounds to one on-sample and no off-sample, so Vo[1] stays near E. A minimum
// that started from 0 instead of the first sample would give 0 here.
TEST(WaveformExtrema, SingleSampleGivesAPositiveMinimum) {
    SimulatedRun s = Simulated(0, 1, 0.7, 5);
    FindAll(s);
    EXPECT_EQ(s.MaxVi, 10);
    EXPECT_EQ(s.MaxVo, s.Vo[1]);
    EXPECT_EQ(s.MinVo, s.Vo[1]);
    EXPECT_GT(s.MinVo, 9.99);
}

// Entries 0 and N + 1 are larger in magnitude than the rest, so reading either would change a
// result.
TEST(WaveformExtrema, ScansOnlySamplesOneToN) {
    SimulatedRun s;
    s.N = 4;
    s.Vi = {100, -3, 2, 1, 0, 200};
    s.Vo = {-100, -3, 2, 1, 0.5, -200};
    FindAll(s);
    EXPECT_EQ(s.MaxVi, 3);
    EXPECT_EQ(s.MaxVo, 3);
    EXPECT_EQ(s.MinVo, -3);
    // Repeated calls, in any order, write the same values.
    FindAll(s);
    EXPECT_TRUE(FindMinVo(s));
    EXPECT_TRUE(FindMaxAbsVo(s));
    EXPECT_EQ(s.MaxVo, 3);
    EXPECT_EQ(s.MinVo, -3);
}

TEST(WaveformExtrema, AgreeWithTheLiteralScans) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(-5, 5);
    for (std::int32_t n : {1, 2, 3, 4, 5, 7, 8, 9, 100, 1001}) {
        for (int round = 0; round < 20; ++round) {
            SimulatedRun s;
            s.N = n;
            s.Vi.assign(static_cast<std::size_t>(n) + 2, 0.0);
            s.Vo.assign(static_cast<std::size_t>(n) + 2, 0.0);
            for (std::size_t j = 0; j < s.Vi.size(); ++j) {
                // Some zeros of both signs and repeated values among the random ones.
                const int kind = static_cast<int>(rng() % 4);
                s.Vi[j] = kind == 0 ? -0.0 : kind == 1 ? 2.5 : value(rng);
                s.Vo[j] = kind == 0 ? 0.0 : kind == 1 ? -2.5 : value(rng);
            }
            // The maxima start from the signed first sample, yet j = 1 replaces it at once, since
            // |x| >= x. This also turns a first sample of -0.0 into 0.0.
            double maxVi = s.Vi[1];
            double maxVo = s.Vo[1];
            double minVo = s.Vo[1];
            for (std::int32_t j = 1; j <= n; ++j) {
                if (std::fabs(s.Vi[static_cast<std::size_t>(j)]) >= maxVi)
                    maxVi = std::fabs(s.Vi[static_cast<std::size_t>(j)]);
                if (std::fabs(s.Vo[static_cast<std::size_t>(j)]) >= maxVo)
                    maxVo = std::fabs(s.Vo[static_cast<std::size_t>(j)]);
                if (!(s.Vo[static_cast<std::size_t>(j)] > minVo))
                    minVo = s.Vo[static_cast<std::size_t>(j)];
            }
            FindAll(s);
            // An == comparison would accept -0.0 for 0.0, so the bits are compared.
            EXPECT_TRUE(SameBits(s.MaxVi, maxVi)) << s.MaxVi << " != " << maxVi;
            EXPECT_TRUE(SameBits(s.MaxVo, maxVo)) << s.MaxVo << " != " << maxVo;
            EXPECT_TRUE(SameBits(s.MinVo, minVo)) << s.MinVo << " != " << minVo;
        }
    }
}

TEST(WaveformExtrema, NeverReadsOutsideTheArrays) {
    SimulatedRun s;
    // Three entries are enough for N = 1 only. A refused scan returns false and leaves its field
    // as it was; N = 0 is refused as well.
    s.N = 1000;  // a run that stopped before creating arrays for this N
    s.Vi = {0, 1, 2};
    s.Vo = {0, 1, 2};
    s.MaxVi = 4;
    s.MaxVo = 5;
    s.MinVo = 6;
    EXPECT_FALSE(FindMaxAbsVi(s));
    EXPECT_FALSE(FindMaxAbsVo(s));
    EXPECT_FALSE(FindMinVo(s));
    EXPECT_EQ(s.MaxVi, 4);
    EXPECT_EQ(s.MaxVo, 5);
    EXPECT_EQ(s.MinVo, 6);
    s.N = 0;
    EXPECT_FALSE(FindMaxAbsVi(s));
}

// What shows a run reads the extrema that its simulation recorded: they must be those of a fresh
// scan after a completed run; a run that stopped records none.
TEST(WaveformExtrema, RecordedExtremaAreThoseOfAFreshScan) {
    // In the overflow case Dt = 10 us and tau = 2 us, so a step without input multiplies Vc by 1 -
    // 5 = -4, and it grows until it is no longer finite.
    const struct {
        const char* name;
        SimulatedRun circuit;
        bool completes;
    } cases[] = {
        {"example", testing::ExampleCircuit(), true},
        {"with Rs", testing::Circuit(10, 0.3, 10e3, 1e3, 1e-9, 2e3, 997, 400), true},
        {"overflow stops the run", testing::Circuit(10, 0.5, 10e3, 10e3, 0.2e-9, 0, 10, 1000), false},
        {"N = 1", testing::Circuit(10, 0.7, 10e3, 1e3, 1e-9, 0, 1, 300), true},
        {"no period", testing::Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 1000, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedRun s = c.circuit;
        const SimulationOutcome outcome = SimulatePeriods(s);
        ASSERT_EQ(outcome.status == SimulationStatus::Completed, c.completes);
        // The scans overwrite the fields, so they work on a copy and s keeps what the simulation
        // recorded.
        SimulatedRun scanned = s;
        ASSERT_TRUE(FindMaxAbsVi(scanned));
        ASSERT_TRUE(FindMaxAbsVo(scanned));
        ASSERT_TRUE(FindMinVo(scanned));
        if (c.completes) {
            EXPECT_TRUE(HasBlockExtrema(s));
            EXPECT_TRUE(SameBits(s.MaxVi, scanned.MaxVi));
            EXPECT_TRUE(SameBits(s.MaxVo, scanned.MaxVo));
            EXPECT_TRUE(SameBits(s.MinVo, scanned.MinVo));
        } else {
            // The samples up to the stop can still be scanned, as the copy shows, but the run's
            // own fields stay 0.
            EXPECT_EQ(s.MaxVi, 0);
            EXPECT_EQ(s.MaxVo, 0);
            EXPECT_EQ(s.MinVo, 0);
            EXPECT_TRUE(s.blockExtrema.empty());
        }
    }
    // A run refused before its arrays were made records nothing.
    SimulatedRun refused = testing::ExampleCircuit();
    // This is the largest std::int32_t: N + 2 no longer fits the type, and a single array of that
    // many doubles would take about 17 GB.
    refused.N = 2147483647;
    EXPECT_NE(SimulatePeriods(refused).status, SimulationStatus::Completed);
    EXPECT_FALSE(CoversSamples(refused));
    EXPECT_TRUE(refused.blockExtrema.empty());
}

}  // namespace
}  // namespace vantelio
