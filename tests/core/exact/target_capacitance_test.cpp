#include "core/exact/target_capacitance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "circuits.h"
#include "core/measure/edge_measurement.h"
#include "core/run/transient_simulation.h"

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
    EXPECT_EQ(TargetCapacitanceText(example, Circuit(10, 0.5, 10e3, 10e3, 0), 10, ","), "2,171E-01 nF");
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
    EXPECT_TRUE(CapacitanceForTarget(s, 10, 9.9).reachable);
}

}  // namespace
}  // namespace vantelio
