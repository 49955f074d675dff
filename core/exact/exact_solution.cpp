#include "core/exact/exact_solution.h"

#include <algorithm>
#include <cmath>

#include "core/fields/count_limits.h"
#include "core/run/simulated_run.h"

namespace vantelio {

ExactSolution::ExactSolution(const CircuitState& c, std::int64_t period)
    : m_e(c.E),
      m_gain(c.R / (c.Rs + c.R)),
      m_tau((c.Rs + c.R) * c.C),
      m_ton(c.D / c.f),
      m_toff((1 - c.D) / c.f) {
    const double a = std::exp(-m_ton / m_tau);
    const double b = std::exp(-m_toff / m_tau);
    const double ab = a * b;
    const double steady = m_e * b * (1 - a) / (1 - ab);
    // (a b)^(i - 1) vanishes long before i does: the start of a late period is the steady one.
    m_start = period <= 0 ? steady : steady * (1 - std::pow(ab, static_cast<double>(period - 1)));
    m_edge = m_e + (m_start - m_e) * a;
}

double ExactSolution::vo(double t) const {
    if (t <= m_ton) {
        return m_gain * (m_e - m_start) * std::exp(-t / m_tau);
    }
    return -m_gain * m_edge * std::exp(-(t - m_ton) / m_tau);
}

double ExactSolution::fallTime(double percent) const {
    // k (E - Vc0) e^(-t / tau) = p E / 100.
    const double jump = m_gain * (m_e - m_start);
    const double level = percent * m_e / 100;
    if (!(jump > level)) {
        return -1;
    }
    const double t = m_tau * std::log(jump / level);
    return t <= m_ton ? t : -1;
}

double ExactSolution::riseTime(double percent) const {
    // -k Vc(ton) e^(-t / tau) = -p E / 100.
    const double jump = m_gain * m_edge;
    const double level = percent * m_e / 100;
    if (!(jump > level)) {
        return -1;
    }
    const double t = m_tau * std::log(jump / level);
    return t <= m_toff ? t : -1;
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
