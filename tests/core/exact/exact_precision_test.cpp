// The exact solution's figures against a quadruple-precision closed form, on random circuits over
// the fields' ranges and on the extreme ones: every figure within 1e-12 relative.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/exact/exact_solution.h"
#include "core/exact/quad_exact.h"

namespace vantelio {
namespace {

using testing::Quad;
using testing::QuadExact;
using testing::RelativeError;

constexpr double kTolerance = 1e-12;

CircuitState Circuit(double e, double dPercent, double fKilohertz, double rKilohm, double cNanofarad,
                     double rsKilohm) {
    CircuitState c;
    c.E = e;
    c.D = dPercent * 0.01;
    c.f = fKilohertz * 1000;
    c.R = rKilohm * 1000;
    c.C = cNanofarad * 1e-9;
    c.Rs = rsKilohm * 1000;
    return c;
}

// Seeded: log-uniform values over many decades, duty cycles also within 1e-7 of 0 and of 100 %,
// half of the generators ideal.
std::vector<CircuitState> RandomCircuits(int count) {
    std::mt19937_64 random(20270103);
    const auto logUniform = [&](double low, double high) {
        return std::pow(10.0,
                        std::uniform_real_distribution<double>(std::log10(low), std::log10(high))(random));
    };
    std::vector<CircuitState> circuits;
    for (int k = 0; k < count; ++k) {
        double d = std::uniform_real_distribution<double>(0.1, 99.9)(random);
        const int kind = k % 5;
        if (kind == 3) {
            d = logUniform(1e-5, 1e-1);
        } else if (kind == 4) {
            d = 100 - logUniform(1e-5, 1e-1);
        }
        const double rs = k % 2 == 0 ? 0 : logUniform(1e-6, 1e6);
        circuits.push_back(Circuit(logUniform(1e-3, 1e3), d, logUniform(1e-4, 1e6), logUniform(1e-4, 1e6),
                                   logUniform(1e-6, 1e14), rs));
    }
    // The extreme ones: a nearly zero duty cycle under a huge tau, and tau a million periods.
    circuits.push_back(Circuit(0.0195, 1.05E-4, 0.3746, 0.00448, 4.533E+13, 1.96E-6));
    circuits.push_back(Circuit(10, 50, 10, 10, 1e9, 0));
    circuits.push_back(Circuit(10, 99.99999, 10, 10, 1e9, 0));
    circuits.push_back(Circuit(10, 1e-5, 1e-3, 1e6, 1e14, 1e6));
    return circuits;
}

struct Checked {
    int figures = 0;
    int illConditioned = 0;  // a fall or rise whose level the jump barely exceeds
};

void ExpectClose(const std::string& what, double value, Quad reference, Checked& checked) {
    // Values below the range of normal doubles are not the figures' business.
    if (fabsq(reference) < Quad(1e-290)) {
        return;
    }
    ++checked.figures;
    EXPECT_LE(RelativeError(value, reference), kTolerance)
        << what << ": " << value << " against " << static_cast<double>(reference);
}

void CheckCircuit(const CircuitState& c, std::int64_t period, Checked& checked) {
    const ExactSolution exact(c, period);
    const QuadExact reference(c, period);
    ExpectClose("tau", exact.tau(), reference.tau, checked);
    ExpectClose("ton", exact.ton(), reference.ton, checked);
    ExpectClose("toff", exact.toff(), reference.toff, checked);
    ExpectClose("Vc at the start", exact.startVc(), reference.start, checked);
    ExpectClose("Vc at the edge", exact.edgeVc(), reference.edge, checked);
    ExpectClose("jump at the rising edge", exact.risingEdgeJump(), reference.gain * reference.gap, checked);
    // Vo where it is not below 1e-12 of the jump k E, away from the edge's rounding of ton.
    const Quad floor = Quad(1e-12) * reference.gain * reference.e;
    for (const double share : {1e-9, 0.01, 0.3, 0.999}) {
        for (const bool on : {true, false}) {
            const double t = on ? exact.ton() * share : exact.ton() + exact.toff() * share;
            const Quad value = reference.vo(t);
            if (fabsq(value) >= floor && (t < exact.ton() * (1 - 1e-15) || t > exact.ton() * (1 + 1e-15))) {
                ExpectClose("Vo at " + std::to_string(share) + (on ? " of ton" : " of toff"), exact.vo(t),
                            value, checked);
            }
        }
    }
    // The decay times at levels the jumps exceed; where the jump is within 0.1 % of the level the
    // logarithm is near 0 and no double evaluation keeps 1e-12 of what is left.
    for (const double percent : {10.0, 50.0}) {
        const struct {
            const char* name;
            double jump;
            Quad decay;
            Quad jumpReference;
        } edges[] = {
            {"fall", exact.risingEdgeJump(), reference.fallDecay(percent), reference.gain * reference.gap},
            {"rise", exact.fallingEdgeJump(), reference.riseDecay(percent), reference.gain * reference.edge}};
        for (const auto& edge : edges) {
            const Quad level = Quad(percent) * reference.e / 100;
            if (!(edge.jumpReference > level)) {
                continue;
            }
            if (fabsq(logq(edge.jumpReference / level)) < Quad(1e-3)) {
                ++checked.illConditioned;
                continue;
            }
            ExpectClose(std::string(edge.name) + " at " + std::to_string(percent) + " %",
                        exact.decayTime(edge.jump, percent), edge.decay, checked);
        }
    }
}

TEST(ExactPrecision, EveryFigureWithinATrillionthOnRandomAndExtremeCircuits) {
    Checked checked;
    const std::vector<CircuitState> circuits = RandomCircuits(2500);
    for (std::size_t k = 0; k < circuits.size(); ++k) {
        SCOPED_TRACE("circuit " + std::to_string(k));
        for (const std::int64_t period : {0, 1, 2, 1000}) {
            SCOPED_TRACE("period " + std::to_string(period));
            CheckCircuit(circuits[k], period, checked);
            if (HasFailure()) {
                return;  // one circuit's report says enough
            }
        }
    }
    std::printf("%d figures checked; %d decay times left out as ill-conditioned\n", checked.figures,
                checked.illConditioned);
    EXPECT_GT(checked.figures, 50000);
    EXPECT_LT(checked.illConditioned, 100);
}

// A duty cycle of 1e-6 under a tau of 2e5 periods: the steady start is about E D, the input's
// average, which 1 - a and 1 - a b formed by subtraction missed in the fourth digit.
TEST(ExactPrecision, ATinyDutyCycleUnderAHugeTau) {
    const CircuitState c = Circuit(0.0195, 1.05E-4, 0.3746, 0.00448, 4.533E+13, 1.96E-6);
    const ExactSolution exact(c, 0);
    const QuadExact reference(c, 0);
    EXPECT_NEAR(exact.startVc(), 2.0475e-8, 1e-11);
    EXPECT_LE(RelativeError(exact.startVc(), reference.start), 1e-14);
    EXPECT_LE(RelativeError(exact.edgeVc(), reference.edge), 1e-14);
}

}  // namespace
}  // namespace vantelio
