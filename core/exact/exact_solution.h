#pragma once

// The circuit's output in closed form, the curve the simulation approximates: the series loop Rs,
// C, R driven by the rectangular input, dVc/dt = (Vi - Vc) / ((Rs + R) C) and Vo = R / (Rs + R)
// (Vi - Vc), from Vc = 0 at the start of period 1. In each period Vi = E for 0 < t <= ton and 0
// for ton < t <= T (ton = D / f, T = 1 / f), the intervals to which the plot gives the on- and
// off-phase samples. With tau = (Rs + R) C, a = exp(-ton / tau) and b = exp(-toff / tau), the
// capacitor starts period i + 1 from b (E + (Vc_i - E) a): after i - 1 periods from 0,
// E b (1 - a) (1 - (a b)^(i - 1)) / (1 - a b), and in the steady state E b (1 - a) / (1 - a b).
//
// Every figure keeps its relative error to a few units of 1e-16 over the whole range of the
// fields, also where tau dwarfs a phase or a phase dwarfs tau: the differences 1 - a, 1 - b,
// 1 - a b are taken from expm1, E - Vc and the edge's Vc are formed as sums of positive terms
// (E - Vc0 = E (1 - b) / (1 - a b), Vc(ton) = E (1 - a) / (1 - a b) in the steady state), and ton
// is carried to twice a double's digits where the off-phase measures time from it. The fall and
// rise times are as exact as their level allows: where the jump barely exceeds the level, their
// logarithm is near 0 and they inherit the relative error of the jump divided by it.

#include <cstdint>

#include "core/fields/circuit_state.h"
#include "core/run/simulated_run.h"

namespace vantelio {

class ExactSolution {
  public:
    // The period of the given number (1 for the first; NI for the one a run leaves); 0 or less:
    // the periodic steady state.
    ExactSolution(const CircuitState& circuit, std::int64_t period);

    double tau() const { return m_tau; }
    double ton() const { return m_ton; }
    double toff() const { return m_toff; }
    // The capacitor voltage at the start of the period, and at the falling edge.
    double startVc() const { return m_start; }
    double edgeVc() const { return m_edge; }
    // The output's jumps at the edges: k (E - Vc) at the rising one, k Vc at the falling one.
    double risingEdgeJump() const { return m_gain * m_gap; }
    double fallingEdgeJump() const { return m_gain * m_edge; }

    // Vo at time t of the period, 0 < t <= T: the on-phase's at t <= ton, the off-phase's after.
    double vo(double t) const;
    // From the rising edge until Vo first comes down to percent of E, and from the falling edge
    // until it comes back up to -percent of E, in seconds; negative where the phase never gets
    // there.
    double fallTime(double percent) const;
    double riseTime(double percent) const;
    // The same without the phase's end: tau ln(jump / level), as long as the jump exceeds the
    // level (negative otherwise), also where that is after the phase.
    double decayTime(double jump, double percent) const;

  private:
    double m_e;
    double m_gain;  // R / (Rs + R)
    double m_tau;
    double m_ton;
    double m_tonLow;  // the rest of D / f beyond the double m_ton
    double m_toff;
    double m_start;
    double m_gap;  // E - Vc at the start
    double m_edge;
};

}  // namespace vantelio
