#include "core/exact/target_capacitance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "circuits.h"
#include "core/exact/quad_exact.h"
#include "core/measure/edge_measurement.h"
#include "core/run/transient_simulation.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

// The steady fall time at capacitance c, worked out here on its own: tau ln(k (E - Vc0) / level)
// with Vc0 = E b (1 - a) / (1 - a b).
double SteadyFall(const CircuitState& s, double c, double levelPercent) {
    const double tau = (s.R + s.Rs) * c;
    const double a = std::exp(-(s.D / s.f) / tau);
    const double b = std::exp(-((1 - s.D) / s.f) / tau);
    const double start = s.E * b * (1 - a) / (1 - a * b);
    return tau * std::log(s.R / (s.R + s.Rs) * (s.E - start) / (levelPercent * s.E / 100));
}

// An independent root: the secant method on SteadyFall, from the design's formula with Rs.
double SecantRoot(const CircuitState& s, double share, double levelPercent) {
    const double target = share / 100 * (s.D / s.f);
    double c0 = target / ((s.R + s.Rs) * std::log(100 / levelPercent));
    double c1 = c0 * 1.01;
    for (int k = 0; k < 100; ++k) {
        const double f0 = SteadyFall(s, c0, levelPercent) - target;
        const double f1 = SteadyFall(s, c1, levelPercent) - target;
        if (f1 == f0) {
            break;
        }
        const double c2 = c1 - f1 * (c1 - c0) / (f1 - f0);
        c0 = c1;
        c1 = c2;
    }
    return c1;
}

// E, D, f, R and Rs; the capacitance and the counts are not read.
CircuitState Circuit(double e, double d, double f, double r, double rs) {
    return testing::Circuit(e, d, f, r, 0, rs, 1, 1);
}

TEST(TargetCapacitance, TheRootMatchesAnIndependentOneAndARunMeetsTheTarget) {
    const struct {
        const char* name;
        CircuitState circuit;
        double share;
        double level;
    } cases[] = {
        {"5 V, 1 kHz, 30 %, 5 % of ton to 20 % of E, Rs = 50 ohm", Circuit(5, 0.3, 1e3, 4.7e3, 50), 5, 20},
        {"the example with Rs = 1 kohm", Circuit(10, 0.5, 10e3, 10e3, 1e3), 10, 10},
        {"a slow fall: the capacitor keeps a charge", Circuit(10, 0.5, 10e3, 10e3, 2e3), 60, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TargetCapacitance target = CapacitanceForTarget(c.circuit, c.share, c.level);
        ASSERT_TRUE(target.reachable);
        const double independent = SecantRoot(c.circuit, c.share, c.level);
        EXPECT_NEAR(target.capacitance, independent, 1e-12 * independent);
        // The text shows four digits, the same as the independent root's.
        EXPECT_EQ(TargetCapacitanceText(target, c.circuit, c.level, ","),
                  TargetCapacitanceText({true, independent, 0}, c.circuit, c.level, ","));
        // A run with that C, long enough to settle, measures the share within one sample step.
        SimulatedRun run;
        static_cast<CircuitState&>(run) = c.circuit;
        run.C = target.capacitance;
        run.N = 10000;
        run.NP = 1;
        run.NI = 2000;
        ASSERT_EQ(SimulatePeriods(run).status, SimulationStatus::Completed);
        const EdgeTimes times = MeasureEdges(run.Vo, run.N, run.D, run.f, run.E, c.level);
        ASSERT_TRUE(times.fall.reached);
        EXPECT_NEAR(times.fall.share * 100, c.share, run.Dt / (run.D / run.f) * 100);
    }
    // With Rs = 0 and a capacitor that discharges within toff, the design's own formula.
    const TargetCapacitance example = CapacitanceForTarget(Circuit(10, 0.5, 10e3, 10e3, 0), 10, 10);
    EXPECT_NEAR(example.capacitance, 50e-6 * 0.1 / (10e3 * std::log(10.0)), 1e-6 * example.capacitance);
    EXPECT_EQ(TargetCapacitanceText(example, Circuit(10, 0.5, 10e3, 10e3, 0), 10, ","), "2,17E-01 nF");
}

TEST(TargetCapacitance, NoCWhereTheJumpCannotReachTheLevel) {
    const CircuitState s = Circuit(10, 0.5, 10e3, 10e3, 90e3);  // the output jumps 1 V at most
    const TargetCapacitance target = CapacitanceForTarget(s, 10, 10);
    EXPECT_FALSE(target.reachable);
    EXPECT_DOUBLE_EQ(target.largestJump, 1);
    EXPECT_EQ(
        TargetCapacitanceText(target, s, 10, ","),
        "Con Rs = 9,00E+01 kohm nessun C raggiunge l'obiettivo: l'uscita salta al massimo di R / (R + Rs) x "
        "E = 1,00E+00 V, non oltre il 10,00 % di E.");
    // Just under the largest jump the level is reached, but the charge the capacitor keeps
    // shrinks the jump as C grows: no steady fall lasts beyond 0.23 % of ton. The sentence says
    // how far the best C gets.
    const TargetCapacitance near = CapacitanceForTarget(s, 10, 9.9);
    EXPECT_FALSE(near.reachable);
    double longest = 0;
    for (double c = 1e-13; c < 1e-7; c *= 1.001) {
        longest = std::max(longest, SteadyFallShare(s, c, 9.9));
    }
    EXPECT_NEAR(near.longestShare, longest, 1e-6 * longest);
    EXPECT_GE(near.longestShare, longest);
    EXPECT_NEAR(SteadyFallShare(s, near.longestCapacitance, 9.9), near.longestShare, 1e-12);
    EXPECT_EQ(
        TargetCapacitanceText(near, s, 9.9, ","),
        "Con Rs = 9,00E+01 kohm nessun C raggiunge l'obiettivo: la discesa al 9,90 % di E dura al massimo "
        "il " +
            FormatNumber(longest * 100, NumberPattern::Fixed2, ",") + " % di ton, con C = " +
            FormatNumber(near.longestCapacitance * 1e9, NumberPattern::Scientific2, ",") + " nF.");
    // At 5 % of E the jump stays above the level at every C: a root.
    const TargetCapacitance lower = CapacitanceForTarget(s, 10, 5);
    ASSERT_TRUE(lower.reachable);
    EXPECT_NEAR(SteadyFallShare(s, lower.capacitance, 5), 0.1, 1e-13);
}

}  // namespace
}  // namespace vantelio

namespace vantelio {
namespace {

using testing::Quad;
using testing::QuadExact;
using testing::RelativeError;

// The steady fall as a share of ton by the quadruple-precision closed form; negative where the
// jump does not exceed the level.
Quad ReferenceShare(CircuitState circuit, double c, double levelPercent) {
    circuit.C = c;
    const QuadExact exact(circuit, 0);
    if (!(exact.gain * exact.gap > Quad(levelPercent) * exact.e / 100)) {
        return -1;
    }
    return exact.fallDecay(levelPercent) / exact.ton;
}

// The longest steady fall over every C: a scan of tau from 1e-9 to 1e9 periods, then golden
// sections around the best point, all in quadruple precision.
std::pair<double, Quad> ReferenceLongest(const CircuitState& circuit, double levelPercent) {
    const double period = 1 / circuit.f;
    const double perTau = 1 / (circuit.R + circuit.Rs);
    double best = 0;
    Quad bestShare = -1;
    for (double tau = 1e-9 * period; tau < 1e9 * period; tau *= 1.05) {
        const Quad s = ReferenceShare(circuit, tau * perTau, levelPercent);
        if (s > bestShare) {
            bestShare = s;
            best = tau * perTau;
        }
    }
    double a = std::log(best / 1.05);
    double b = std::log(best * 1.05);
    for (int k = 0; k < 100; ++k) {
        const double c = b - 0.618034 * (b - a);
        const double d = a + 0.618034 * (b - a);
        if (ReferenceShare(circuit, std::exp(c), levelPercent) >=
            ReferenceShare(circuit, std::exp(d), levelPercent)) {
            b = d;
        } else {
            a = c;
        }
    }
    const double peak = std::exp((a + b) / 2);
    const Quad peakShare = ReferenceShare(circuit, peak, levelPercent);
    return peakShare > bestShare ? std::pair{peak, peakShare} : std::pair{best, bestShare};
}

struct Design {
    CircuitState circuit;
    double share;  // % of ton
    double level;  // % of E
};

// Seeded designs over the fields' ranges, a third of them with a generator as strong as R or
// stronger, where the capacitor's charge shrinks the jump.
std::vector<Design> RandomDesigns(int count) {
    std::mt19937_64 random(35);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const auto logUniform = [&](double low, double high) {
        return std::pow(10.0, uniform(std::log10(low), std::log10(high)));
    };
    std::vector<Design> designs;
    for (int k = 0; k < count; ++k) {
        const double r = logUniform(1e-2, 1e2) * 1000;
        const double rs = k % 3 == 0 ? 0 : r * logUniform(1e-3, 1e1);
        designs.push_back(
            {Circuit(logUniform(1e-2, 1e2), uniform(0.01, 0.99), logUniform(1e-3, 1e3) * 1000, r, rs),
             uniform(1, 99), uniform(1, 99)});
    }
    return designs;
}

// Every C named meets its share to 1e-12 by the reference, and no smaller C does; every design
// without one has no C whose fall lasts as long, and the longest fall is the one the sentence
// names.
TEST(TargetCapacitance, OnRandomDesignsEveryNamedCMeetsItsShareAndEveryRefusalIsRight) {
    int named = 0;
    int longest = 0;
    int jumpBound = 0;
    const std::vector<Design> designs = RandomDesigns(2200);
    for (std::size_t k = 0; k < designs.size(); ++k) {
        const Design& d = designs[k];
        SCOPED_TRACE("design " + std::to_string(k));
        const TargetCapacitance target = CapacitanceForTarget(d.circuit, d.share, d.level);
        if (target.reachable) {
            ++named;
            const Quad s = ReferenceShare(d.circuit, target.capacitance, d.level);
            EXPECT_LE(static_cast<double>(fabsq(s / Quad(d.share / 100) - 1)), 1e-12);
            for (double c = target.capacitance * 1e-6; c < target.capacitance * (1 - 1e-9); c *= 1.05) {
                ASSERT_LT(ReferenceShare(d.circuit, c, d.level), Quad(d.share / 100))
                    << "a smaller root at " << c;
            }
        } else if (target.longestShare > 0) {
            ++longest;
            const auto [c, s] = ReferenceLongest(d.circuit, d.level);
            EXPECT_LT(s, Quad(d.share / 100)) << "a C at " << c << " falls for " << static_cast<double>(s);
            EXPECT_LE(RelativeError(target.longestShare, s), 1e-9);
        } else {
            ++jumpBound;
            EXPECT_LE(d.circuit.R / (d.circuit.R + d.circuit.Rs) * 100, d.level);
        }
        if (HasFailure()) {
            return;
        }
    }
    std::printf("%d named, %d short of the share, %d below the level\n", named, longest, jumpBound);
    EXPECT_GT(named, 900);
    EXPECT_GT(longest, 500);
}

// The two designs of the report, their values rounded to four digits: one that no C meets, one
// whose root lies far below the C where the jump comes down to the level.
TEST(TargetCapacitance, TheReportedDesigns) {
    const CircuitState none = Circuit(0.0551, 0.389, 8.05, 6445, 49985);
    const TargetCapacitance unreachable = CapacitanceForTarget(none, 56.5, 10);
    EXPECT_FALSE(unreachable.reachable);
    EXPECT_NEAR(unreachable.longestShare, 0.0475, 0.0005);
    EXPECT_TRUE(TargetCapacitanceText(unreachable, none, 10, ",").find("dura al massimo il 4,7") !=
                std::string::npos)
        << TargetCapacitanceText(unreachable, none, 10, ",");

    const CircuitState some = Circuit(0.2256, 0.1032, 393.3, 16644, 2022);
    const TargetCapacitance root = CapacitanceForTarget(some, 22.36, 80.88);
    ASSERT_TRUE(root.reachable);
    EXPECT_NEAR(root.capacitance * 1e9, 36.64, 0.05);
}

}  // namespace
}  // namespace vantelio
