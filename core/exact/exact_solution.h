#pragma once

// The circuit's output in closed form, the curve the simulation approximates: the series loop Rs,
// C, R driven by the rectangular input, dVc/dt = (Vi - Vc) / ((Rs + R) C) and Vo = R / (Rs + R)
// (Vi - Vc), from Vc = 0 at the start of period 1. In each period Vi = E for 0 < t <= ton and 0
// for ton < t <= T (ton = D / f, T = 1 / f), the intervals to which the plot gives the on- and
// off-phase samples. With tau = (Rs + R) C, a = exp(-ton / tau) and b = exp(-toff / tau), the
// capacitor starts period i + 1 from b (E + (Vc_i - E) a): after i - 1 periods from 0,
// E b (1 - a) (1 - (a b)^(i - 1)) / (1 - a b), and in the steady state E b (1 - a) / (1 - a b).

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

    // Vo at time t of the period, 0 < t <= T: the on-phase's at t <= ton, the off-phase's after.
    double vo(double t) const;
    // From the rising edge until Vo first comes down to percent of E, and from the falling edge
    // until it comes back up to -percent of E, in seconds; negative where the phase never gets
    // there.
    double fallTime(double percent) const;
    double riseTime(double percent) const;

  private:
    double m_e;
    double m_gain;  // R / (Rs + R)
    double m_tau;
    double m_ton;
    double m_toff;
    double m_start;
    double m_edge;
};

// How far a run's samples are from the exact output of its last period: the largest
// |Vo(j) - Vo_exact(j x Dt)| over samples j = 2..N (sample 1 holds the copy of sample N), and the
// N at which a run of the same circuit stays under 1 % of E (forward Euler's error shrinks as
// the step does; the count aims a tenth higher).
ExactDeviation DeviationFromExact(const SimulatedRun& run);

}  // namespace vantelio
