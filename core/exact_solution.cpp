#include "core/exact_solution.h"

#include <algorithm>
#include <cmath>

#include "core/count_limits.h"
#include "core/simulated_run.h"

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

ExactDeviation DeviationFromExact(const SimulatedRun& run) {
    ExactDeviation deviation;
    if (!CoversSamples(run) || run.N < 2) {
        return deviation;
    }
    const ExactSolution exact(run, run.NI);
    // Within a phase the exact output is geometric in j: one exponential per phase, then a
    // product per sample.
    const double ratio = std::exp(-run.Dt / exact.tau());
    double largest = 0;
    double value = 0;
    bool onPhase = false;
    for (std::int32_t j = 2; j <= run.N; ++j) {
        const double t = static_cast<double>(j) * run.Dt;
        const bool on = t <= exact.ton();
        if (j == 2 || on != onPhase) {
            value = exact.vo(t);
            onPhase = on;
        } else {
            value *= ratio;
        }
        largest = std::max(largest, std::fabs(run.Vo[static_cast<std::size_t>(j)] - value));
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
