/*
 * Checks the functions that find the largest magnitude of Vi and Vo and the smallest Vo over
 * samples 1 to N. The waveforms come either from a simulated run or from arrays filled by hand,
 * and the results are compared with known values, with plain loops written out here, and with the
 * extrema a run records as it goes. The scans write into the circuit state they are given, so
 * tests that need the earlier values work on copies.
 */
#include "core/waveform_extrema.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "core/transient_simulation.h"

#include "circuits.h"

namespace vantelio {
namespace {

using testing::SameBits;

CircuitState Simulated(double rs, std::int32_t n = 1000, double d = 0.5, std::int32_t ni = 1000) {
    CircuitState s = testing::Circuit(10, d, 10e3, 1e3, 1e-9, rs, n, ni);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // a state.
    EXPECT_EQ(SimulatePeriods(s).status, SimulationStatus::Completed);
    return s;
}

// For states where all three scans must succeed; a scan that cannot run returns false and would
// fail the test here.
void FindAll(CircuitState& s) {
    EXPECT_TRUE(FindMaxAbsVo(s));
    EXPECT_TRUE(FindMaxAbsVi(s));
    EXPECT_TRUE(FindMinVo(s));
}

TEST(WaveformExtrema, WorkedExample) {
    CircuitState s = Simulated(0);
    FindAll(s);
    EXPECT_EQ(s.MaxVi, 10);
    EXPECT_EQ(s.MaxVo, -s.Vo[501]);  // the falling edge; index 1 no longer holds the rising one
    EXPECT_NEAR(s.MaxVo, 10, 1e-9);
    // One sample supplies both results: Vo[501] is the lowest value and, with its sign removed,
    // the largest magnitude.
    EXPECT_EQ(s.MinVo, s.Vo[501]);

    CircuitState withRs = Simulated(1e3);
    FindAll(withRs);
    // With rs equal to the 1e3 resistance of the circuit, the two divide the step: 10 * 1e3 / (1e3
    // + 1e3) = 5.
    EXPECT_NEAR(withRs.MaxVo, 5, 0.01);
    EXPECT_NEAR(withRs.MinVo, -5, 0.01);
}

TEST(WaveformExtrema, AllZeroWaveforms) {
    // Three ways to a waveform of zeros: no periods at all, and ten samples with a duty cycle so
    // small that d * n is 0.4 or 1.
    for (CircuitState s : {Simulated(0, 1000, 0.5, 0), Simulated(0, 10, 0.04), Simulated(0, 10, 0.1)}) {
        // Start from a value no scan of zeros can give, so that a result left unwritten shows.
        s.MaxVi = s.MaxVo = s.MinVo = 7;
        FindAll(s);
        EXPECT_EQ(s.MaxVi, 0);
        EXPECT_EQ(s.MaxVo, 0);
        EXPECT_EQ(s.MinVo, 0);
    }
}

TEST(WaveformExtrema, SingleSampleGivesAPositiveMinimum) {
    CircuitState s = Simulated(0, 1, 0.7, 5);
    FindAll(s);
    EXPECT_EQ(s.MaxVi, 10);
    EXPECT_EQ(s.MaxVo, s.Vo[1]);
    // The minimum starts from sample 1 and not from zero, so with a single positive sample it is
    // positive and equals the maximum.
    EXPECT_EQ(s.MinVo, s.Vo[1]);
    EXPECT_GT(s.MinVo, 9.99);
}

TEST(WaveformExtrema, ScansOnlySamplesOneToN) {
    CircuitState s;
    s.N = 4;
    // Elements 0 and N + 1 = 5 hold the largest magnitudes as decoys: a scan one step too wide
    // would give 100 or 200 instead of 3.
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
    // Small lengths on both sides of 4 and 8, then longer ones, with a fixed seed so that a
    // failure can be repeated.
    for (std::int32_t n : {1, 2, 3, 4, 5, 7, 8, 9, 100, 1001}) {
        for (int round = 0; round < 20; ++round) {
            CircuitState s;
            s.N = n;
            s.Vi.assign(static_cast<std::size_t>(n) + 2, 0.0);
            s.Vo.assign(static_cast<std::size_t>(n) + 2, 0.0);
            for (std::size_t j = 0; j < s.Vi.size(); ++j) {
                // Some zeros of both signs and repeated values among the random ones.
                const int kind = static_cast<int>(rng() % 4);
                s.Vi[j] = kind == 0 ? -0.0 : kind == 1 ? 2.5 : value(rng);
                s.Vo[j] = kind == 0 ? 0.0 : kind == 1 ? -2.5 : value(rng);
            }
            // The maxima start from the signed first sample, so the loop has to visit j = 1 again:
            // -2.5 becomes 2.5 there, and -0.0 becomes 0.0 because >= also accepts equal values.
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
            // Compared by bits, since == would take -0.0 and 0.0 for the same result.
            EXPECT_TRUE(SameBits(s.MaxVi, maxVi)) << s.MaxVi << " != " << maxVi;
            EXPECT_TRUE(SameBits(s.MaxVo, maxVo)) << s.MaxVo << " != " << maxVo;
            EXPECT_TRUE(SameBits(s.MinVo, minVo)) << s.MinVo << " != " << minVo;
        }
    }
}

TEST(WaveformExtrema, NeverReadsOutsideTheArrays) {
    CircuitState s;
    s.N = 1000;  // a run that stopped before creating arrays for this N
    s.Vi = {0, 1, 2};
    s.Vo = {0, 1, 2};
    s.MaxVi = 4;
    s.MaxVo = 5;
    s.MinVo = 6;
    // With N larger than the arrays the scans must refuse, and leave the earlier 4, 5 and 6
    // untouched.
    EXPECT_FALSE(FindMaxAbsVi(s));
    EXPECT_FALSE(FindMaxAbsVo(s));
    EXPECT_FALSE(FindMinVo(s));
    EXPECT_EQ(s.MaxVi, 4);
    EXPECT_EQ(s.MaxVo, 5);
    EXPECT_EQ(s.MinVo, 6);
    // N = 0 leaves no sample to start from, so the scan refuses although the array has elements.
    s.N = 0;
    EXPECT_FALSE(FindMaxAbsVi(s));
}

// The read-out takes the extrema that the run recorded; they must be those of a fresh scan,
// after completed and stopped runs, and after N has changed without a run.
TEST(WaveformExtrema, RecalledExtremaAreThoseOfAFreshScan) {
    const struct {
        const char* name;
        CircuitState circuit;
    } cases[] = {
        {"example", testing::ExampleCircuit()},
        {"with Rs", testing::Circuit(10, 0.3, 10e3, 1e3, 1e-9, 2e3, 997, 400)},
        {"overflow stops the run", testing::Circuit(10, 0.5, 10e3, 10e3, 0.2e-9, 0, 10, 1000)},
        {"N = 1", testing::Circuit(10, 0.7, 10e3, 1e3, 1e-9, 0, 1, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitState s = c.circuit;
        // The status is not checked, because one of the cases is meant to stop early; its extrema
        // must still be recorded for all N samples.
        const SimulationOutcome outcome = SimulatePeriods(s);
        ASSERT_EQ(s.arrayExtrema.samples, s.N);
        // The outcome carries what the run recorded, the minimum included.
        EXPECT_EQ(outcome.extrema.samples, s.N);
        EXPECT_TRUE(SameBits(outcome.extrema.maxAbsVi, s.arrayExtrema.maxAbsVi));
        EXPECT_TRUE(SameBits(outcome.extrema.maxAbsVo, s.arrayExtrema.maxAbsVo));
        // The scan writes MinVo, so it runs on a copy and s stays as the run left it.
        CircuitState minimum = s;
        ASSERT_TRUE(FindMinVo(minimum));
        EXPECT_TRUE(SameBits(outcome.extrema.minVo, minimum.MinVo));
        // The recorded length, a shorter one and a longer one. For the case N = 1 the half is 0,
        // where the scan fails and the recall must be empty too.
        for (std::int32_t n : {s.N, s.N / 2, s.N + 5}) {
            SCOPED_TRACE(n);
            CircuitState recalled = s;
            recalled.N = n;
            CircuitState scanned = recalled;
            const std::optional<double> vi = RecalledMaxAbsVi(recalled);
            const std::optional<double> vo = RecalledMaxAbsVo(recalled);
            EXPECT_EQ(vi.has_value(), FindMaxAbsVi(scanned));
            EXPECT_EQ(vo.has_value(), FindMaxAbsVo(scanned));
            // A failed scan leaves MaxVi as it was, so falling back to the unchanged value makes
            // this comparison hold with or without a result.
            EXPECT_TRUE(SameBits(vi.value_or(recalled.MaxVi), scanned.MaxVi));
            EXPECT_TRUE(SameBits(vo.value_or(recalled.MaxVo), scanned.MaxVo));
        }
    }
    // A run refused before its arrays were made records nothing.
    CircuitState refused = testing::ExampleCircuit();
    refused.N = 2147483647;
    // A sample count of -1 marks that nothing was recorded, which no real N can match.
    EXPECT_EQ(SimulatePeriods(refused).extrema.samples, -1);
    EXPECT_EQ(refused.arrayExtrema.samples, -1);
    EXPECT_FALSE(RecalledMaxAbsVi(refused));
}

}  // namespace
}  // namespace vantelio
