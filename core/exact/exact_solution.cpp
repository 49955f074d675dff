#include "core/exact/exact_solution.h"

#include <algorithm>
#include <cmath>

#include "core/run/simulated_run.h"

namespace vantelio {

namespace {

// (1 - e^(-z)) / z, which tends to 1 as z does: the shares of a phase without cancellation.
double ChargeShare(double z) {
    if (!(z > 0)) {
        return 1;
    }
    if (std::isinf(z)) {
        return 0;
    }
    return -std::expm1(-z) / z;
}

}  // namespace

ExactSolution::ExactSolution(const CircuitState& c, std::int64_t period)
    : m_e(c.E),
      m_gain(c.R / (c.Rs + c.R)),
      m_tau((c.Rs + c.R) * c.C),
      m_ton(c.D / c.f),
      // The remainder of the division, exact by the fused product, over f.
      m_tonLow(std::fma(-m_ton, c.f, c.D) / c.f),
      m_toff((1 - c.D) / c.f) {
    const double x = m_ton / m_tau;  // the phases in time constants
    const double y = m_toff / m_tau;
    const double s = (1 / c.f) / m_tau;
    // (1 - a) / (1 - a b) = D (1 - a) / x / ((1 - a b) / s), and (1 - b) / (1 - a b) likewise,
    // since x / s = ton / T = D: no difference of two nearly equal numbers, at any tau.
    // Beyond 40 time constants a period leaves nothing of the charge: 1 - a b is 1.
    const bool longPeriod = s > 40;
    const double chargeShare = longPeriod ? -std::expm1(-x) : c.D * ChargeShare(x) / ChargeShare(s);
    const double restShare = longPeriod ? -std::expm1(-y) : (1 - c.D) * ChargeShare(y) / ChargeShare(s);
    const double a = std::exp(-x);
    const double b = std::exp(-y);
    const double steady = m_e * b * chargeShare;
    if (period <= 0) {
        m_start = steady;
        m_gap = m_e * restShare;
        m_edge = m_e * chargeShare;
        return;
    }
    // After i - 1 periods from 0: Vc0 (1 - (a b)^(i - 1)), its gap to E and its value at the
    // edge as sums of positive terms. (a b)^(i - 1) vanishes long before i does.
    const double left = std::exp(-static_cast<double>(period - 1) * s);
    m_start = steady * -std::expm1(-static_cast<double>(period - 1) * s);
    m_gap = m_e * restShare + steady * left;
    m_edge = m_e * -std::expm1(-x) + m_start * a;
}

double ExactSolution::vo(double t) const {
    if (t <= m_ton) {
        return m_gain * m_gap * std::exp(-t / m_tau);
    }
    // The time since the falling edge, with ton to twice a double's digits: t - m_ton is exact
    // near the edge, and positive.
    const double sinceEdge = (t - m_ton) - m_tonLow;
    return -m_gain * m_edge * std::exp(-sinceEdge / m_tau);
}

double ExactSolution::decayTime(double jump, double percent) const {
    // jump e^(-t / tau) = p E / 100; the logarithm of the ratio near 1 from its difference.
    const double level = percent * m_e / 100;
    if (!(jump > level)) {
        return -1;
    }
    const double ratio = jump / level;
    const double logRatio = ratio < 2 ? std::log1p((jump - level) / level) : std::log(ratio);
    return m_tau * logRatio;
}

double ExactSolution::fallTime(double percent) const {
    const double t = decayTime(risingEdgeJump(), percent);
    return t >= 0 && t <= m_ton ? t : -1;
}

double ExactSolution::riseTime(double percent) const {
    const double t = decayTime(fallingEdgeJump(), percent);
    return t >= 0 && t <= m_toff ? t : -1;
}

}  // namespace vantelio
