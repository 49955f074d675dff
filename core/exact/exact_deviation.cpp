#include "core/exact/exact_deviation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/fields/count_limits.h"

namespace vantelio {
namespace {

// Doubles side by side, in the compiler's vector extension: two as a register of the baseline
// instruction set holds them, four as an AVX register does.
using Pair = double __attribute__((vector_size(16)));
using PairBits = long long __attribute__((vector_size(16)));
using Quad4 = double __attribute__((vector_size(32)));
using Quad4Bits = long long __attribute__((vector_size(32)));

constexpr int kLanes = 16;

// The largest |vo[j] - base r^(j - first)| over j = first..last, in sixteen lanes of products,
// so that no chain of multiplications waits on the one before it, the differences taken a
// vector at a time. Lane i holds base r^i, then r^16 times more every sixteen samples, whatever
// the vector's width: both builds give the same bits.
template <class Vec, class Bits>
[[gnu::always_inline]] inline double LargestOffGeometricIn(const double* vo, std::int64_t first,
                                                           std::int64_t last, double base, double r) {
    constexpr int kWidth = static_cast<int>(sizeof(Vec) / sizeof(double));
    constexpr int kVectors = kLanes / kWidth;
    double start[kLanes];
    double power = base;
    for (double& lane : start) {
        lane = power;
        power *= r;
    }
    double r16 = r;
    for (int k = 1; k < kLanes; ++k) {
        r16 *= r;
    }
    Vec lanes[kVectors];
    Vec most[kVectors];
    Vec step;
    Bits magnitude;
    for (int i = 0; i < kWidth; ++i) {
        step[i] = r16;
        magnitude[i] = 0x7fffffffffffffffLL;
    }
    for (int k = 0; k < kVectors; ++k) {
        std::memcpy(&lanes[k], start + k * kWidth, sizeof(Vec));
        most[k] = Vec{};
    }
    std::int64_t j = first;
    for (; j + kLanes - 1 <= last; j += kLanes) {
#pragma GCC unroll 8
        for (int k = 0; k < kVectors; ++k) {
            Vec samples;
            std::memcpy(&samples, vo + j + k * kWidth, sizeof samples);
            const Vec off = reinterpret_cast<Vec>(reinterpret_cast<Bits>(samples - lanes[k]) & magnitude);
            most[k] = off > most[k] ? off : most[k];
            lanes[k] *= step;
        }
    }
    double largest = 0;
    double rest[kLanes];
    for (int k = 0; k < kVectors; ++k) {
        for (int i = 0; i < kWidth; ++i) {
            largest = std::max(largest, most[k][i]);
        }
        std::memcpy(rest + k * kWidth, &lanes[k], sizeof(Vec));
    }
    // The rest, from the lanes where they stand.
    for (int k = 0; j <= last; ++j, ++k) {
        largest = std::max(largest, std::fabs(vo[j] - rest[k]));
    }
    return largest;
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) double LargestOffGeometricVex(const double* vo, std::int64_t first,
                                                             std::int64_t last, double base, double r) {
    return LargestOffGeometricIn<Quad4, Quad4Bits>(vo, first, last, base, r);
}
#endif

double LargestOffGeometric(const double* vo, std::int64_t first, std::int64_t last, double base, double r) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (VexKernelAvailable()) {
        return LargestOffGeometricVex(vo, first, last, base, r);
    }
#endif
    return LargestOffGeometricIn<Pair, PairBits>(vo, first, last, base, r);
}

// Whether a sample count leaves the edge where the time puts it: N x D not halfway, and rounded
// down, or exact, so that the run's last on-sample is the last one by time.
bool EdgeByTime(std::int64_t n, double d) {
    const double onSteps = static_cast<double>(n) * d;
    const double whole = std::floor(onSteps);
    return onSteps - whole < 0.5;
}

// Periods enough for the transient to die out to far below any figure shown (e^-30 of E), or
// the run's own where they are fewer.
std::int32_t PeriodsToTry(const SimulatedRun& run) {
    const double tau = (run.Rs + run.R) * run.C;
    const double settle = std::ceil(30 * tau * run.f) + 2;
    return settle < static_cast<double>(run.NI) ? static_cast<std::int32_t>(settle) : run.NI;
}

}  // namespace

DeviationScan::DeviationScan(const SimulatedRun& run)
    : m_exact(run, run.NI),
      m_dt(run.Dt),
      m_ratio(std::exp(-run.Dt / m_exact.tau())),
      m_n(run.N),
      m_onCount(OnCountOf(run.N, run.D)),
      m_offStart(OffStartOf(run.N, run.D)) {
    // The last sample with j x Dt <= ton, from the quotient and its rounding.
    m_lastOnByTime = std::clamp<std::int64_t>(static_cast<std::int64_t>(m_exact.ton() / m_dt), 0, m_n);
    while (m_lastOnByTime < m_n && static_cast<double>(m_lastOnByTime + 1) * m_dt <= m_exact.ton()) {
        ++m_lastOnByTime;
    }
    while (m_lastOnByTime > 0 && static_cast<double>(m_lastOnByTime) * m_dt > m_exact.ton()) {
        --m_lastOnByTime;
    }
    if (m_offStart == m_onCount + 2 && m_onCount + 1 >= 2 && m_onCount + 1 <= m_n) {
        m_result.unwrittenSample = m_onCount + 1;
    }
}

std::int64_t DeviationScan::anchoredEnd(std::int64_t written) {
    return written < 2 ? written : 2 + (written - 1) / kAnchorSpacing * kAnchorSpacing - 1;
}

void DeviationScan::scanByTime(const double* vo, std::int64_t first, std::int64_t last, double& largest,
                               std::int64_t* where) const {
    if (first > last) {
        return;
    }
    if (where == nullptr) {
        // Each stretch between two anchors from the closed form at its first sample, whatever
        // ranges the samples come in: the same figure, bit for bit, in one pass or in many.
        for (std::int64_t from = first; from <= last;) {
            const std::int64_t nextAnchor = 2 + ((from - 2) / kAnchorSpacing + 1) * kAnchorSpacing;
            const std::int64_t to = std::min(last, nextAnchor - 1);
            const double base = m_exact.vo(static_cast<double>(from) * m_dt);
            largest = std::max(largest, LargestOffGeometric(vo, from, to, base, m_ratio));
            from = to + 1;
        }
        return;
    }
    // The few samples beside the edge, each against the closed form, with its place.
    for (std::int64_t j = first; j <= last; ++j) {
        const double off = std::fabs(vo[j] - m_exact.vo(static_cast<double>(j) * m_dt));
        if (off > largest) {
            largest = off;
            *where = j;
        }
    }
}

void DeviationScan::scan(const double* vo, std::int64_t first, std::int64_t last) {
    first = std::max<std::int64_t>(first, 2);
    last = std::min(last, m_n);
    if (first > last) {
        return;
    }
    // The samples by their two phases: on by index (to OnCount) or off (from OffStart), on by
    // time (to the last on-sample by time) or off; and the one neither phase writes.
    const auto part = [&](std::int64_t from, std::int64_t to) {
        return std::pair{std::max(from, first), std::min(to, last)};
    };
    const std::int64_t lastOn = m_lastOnByTime;
    const auto [onFrom, onTo] = part(2, std::min(m_onCount, lastOn));
    const auto [offFrom, offTo] = part(std::max(m_offStart, lastOn + 1), m_n);
    scanByTime(vo, onFrom, onTo, m_result.steppingVolts, nullptr);
    scanByTime(vo, offFrom, offTo, m_result.steppingVolts, nullptr);
    // On by index, off by time, and the other way round: beside the falling edge.
    std::int64_t edge = 0;
    double edgeVolts = m_result.edgeVolts;
    const auto [lateFrom, lateTo] = part(std::max<std::int64_t>(lastOn + 1, 2), m_onCount);
    scanByTime(vo, lateFrom, lateTo, edgeVolts, &edge);
    const auto [earlyFrom, earlyTo] = part(m_offStart, lastOn);
    scanByTime(vo, earlyFrom, earlyTo, edgeVolts, &edge);
    if (m_result.unwrittenSample >= first && m_result.unwrittenSample <= last) {
        const std::int64_t j = m_result.unwrittenSample;
        const double off = std::fabs(vo[j] - m_exact.vo(static_cast<double>(j) * m_dt));
        if (off > edgeVolts) {
            edgeVolts = off;
            edge = j;
        }
    }
    if (edgeVolts > m_result.edgeVolts) {
        m_result.edgeVolts = edgeVolts;
        m_result.edgeSample = edge;
    }
    m_result.volts = std::max(m_result.steppingVolts, m_result.edgeVolts);
}

ExactDeviation DeviationFromExact(const SimulatedRun& run) {
    if (!CoversSamples(run) || run.N < 2) {
        return {};
    }
    DeviationScan scan(run);
    scan.scan(run.Vo.data(), 2, run.N);
    return scan.result();
}

ExactDeviation DeviationWithAdvice(const SimulatedRun& run, ExactDeviation deviation,
                                   const SimulationOptions& options) {
    const double allowed = run.E / 100;
    if (!(deviation.volts >= allowed) || run.N < 2) {
        return deviation;
    }
    deviation.adviceSearched = true;
    // The stepping error goes as 1 / N: the first N to try is the one that brings it under, a
    // tenth lower still (a run that grew without bound counts as one a whole E off); an edge in
    // the wrong place wants an N that puts it right, near this one.
    const auto scaled = [&](std::int64_t n, double stepping) {
        const double off = std::min(stepping, run.E);
        return off >= 0.9 * allowed
                   ? static_cast<std::int64_t>(std::ceil(static_cast<double>(n) * off / allowed * 1.1))
                   : n + 1;
    };
    // And never a step above half the time constant, where Euler's error no longer follows 1 / N.
    const double steady = std::ceil(2 / (run.f * (run.Rs + run.R) * run.C));
    std::int64_t n = std::max<std::int64_t>(scaled(run.N, deviation.steppingVolts), run.N + 1);
    if (steady > static_cast<double>(n)) {
        n = steady < static_cast<double>(kMaxSampleCount) ? static_cast<std::int64_t>(steady)
                                                          : kMaxSampleCount;
    }
    SimulatedRun trial;
    static_cast<CircuitState&>(trial) = run;
    trial.NI = PeriodsToTry(run);
    trial.NP = 1;
    for (int tries = 0; tries < 24 && n <= kMaxSampleCount; ++tries) {
        while (n <= kMaxSampleCount && !EdgeByTime(n, run.D)) {
            ++n;
        }
        if (n > kMaxSampleCount) {
            break;
        }
        trial.N = static_cast<std::int32_t>(n);
        const SimulationOutcome outcome = SimulatePeriods(trial, options);
        if (outcome.status != SimulationStatus::Completed) {
            break;  // stopped, or beyond what the memory or the steps allow: no advice
        }
        const ExactDeviation tried = DeviationFromExact(trial);
        if (tried.volts < allowed) {
            deviation.underOnePercent = static_cast<std::int32_t>(n);
            return deviation;
        }
        n = std::max(scaled(n, tried.steppingVolts), n + 1);
    }
    return deviation;
}

}  // namespace vantelio
