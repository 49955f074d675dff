#include "core/exact/exact_solution.h"

#include <algorithm>
#include <cmath>

#include "core/fields/count_limits.h"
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

namespace {

// The largest |vo[j] - base r^(j - first)| over j = first..last, in four lanes of products, so
// that no chain of multiplications waits on the one before it.
double LargestOffGeometric(const Samples& vo, std::int64_t first, std::int64_t last, double base, double r) {
    const double r4 = (r * r) * (r * r);
    double lanes[4] = {base, base * r, base * r * r, base * r * r * r};
    double largest[4] = {0, 0, 0, 0};
    std::int64_t j = first;
    for (; j + 3 <= last; j += 4) {
        for (int k = 0; k < 4; ++k) {
            largest[k] = std::max(largest[k], std::fabs(vo[static_cast<std::size_t>(j + k)] - lanes[k]));
            lanes[k] *= r4;
        }
    }
    for (int k = 0; j <= last; ++j, ++k) {
        largest[0] = std::max(largest[0], std::fabs(vo[static_cast<std::size_t>(j)] - lanes[k]));
    }
    return std::max(std::max(largest[0], largest[1]), std::max(largest[2], largest[3]));
}

}  // namespace

ExactDeviation DeviationFromExact(const SimulatedRun& run) {
    ExactDeviation deviation;
    if (!CoversSamples(run) || run.N < 2) {
        return deviation;
    }
    const ExactSolution exact(run, run.NI);
    // Within a phase the exact output is geometric in j: one exponential per phase, then products.
    const double ratio = std::exp(-run.Dt / exact.tau());
    // The last sample of the on-phase, j x Dt <= ton, found from the quotient and its rounding.
    std::int64_t lastOn = std::clamp<std::int64_t>(static_cast<std::int64_t>(exact.ton() / run.Dt), 1, run.N);
    while (lastOn < run.N && static_cast<double>(lastOn + 1) * run.Dt <= exact.ton()) {
        ++lastOn;
    }
    while (lastOn > 1 && static_cast<double>(lastOn) * run.Dt > exact.ton()) {
        --lastOn;
    }
    const auto at = [&](std::int64_t j) { return exact.vo(static_cast<double>(j) * run.Dt); };
    double largest = 0;
    if (lastOn >= 2) {
        largest = LargestOffGeometric(run.Vo, 2, lastOn, at(2), ratio);
    }
    const std::int64_t firstOff = std::max<std::int64_t>(2, lastOn + 1);
    if (firstOff <= run.N) {
        largest = std::max(largest, LargestOffGeometric(run.Vo, firstOff, run.N, at(firstOff), ratio));
    }
    deviation.volts = largest;
    const double allowed = run.E / 100;
    if (largest >= allowed) {
        const double needed = std::ceil(static_cast<double>(run.N) * largest / allowed * 1.1);
        deviation.underOnePercent =
            static_cast<std::int32_t>(std::min(needed, static_cast<double>(kMaxSampleCount)));
    }
    return deviation;
}

}  // namespace vantelio
