/*
 * Answers minimum and maximum queries over any run of samples without reading each one. The
 * constructor summarises full small blocks, then groups those into large blocks; over() joins the
 * widest blocks that fit and reads single samples at the ends. The sample arrays are not copied,
 * so they must outlive the object and stay unchanged.
 */
#include "plot/sample_extrema.h"

#include <algorithm>

namespace vantelio {
namespace {

void Widen(TraceRanges& r, const TraceRanges& by) {
    r.viLo = std::min(r.viLo, by.viLo);
    r.viHi = std::max(r.viHi, by.viHi);
    r.voLo = std::min(r.voLo, by.voLo);
    r.voHi = std::max(r.voHi, by.voHi);
}

}  // namespace

// The arrays count samples from 1; the shifted pointers count from 0, which makes block starts
// multiples of the block size.
SampleExtrema::SampleExtrema(const double* vi, const double* vo, std::int64_t n)
    : m_vi(vi + 1), m_vo(vo + 1), m_n(n) {
    m_small.reserve(static_cast<std::size_t>(n / kSmall));
    // Samples left over after the last full block get no entry; over() reads them singly.
    for (std::int64_t block = 0; (block + 1) * kSmall <= n; ++block) {
        TraceRanges r{m_vi[block * kSmall], m_vi[block * kSmall], m_vo[block * kSmall], m_vo[block * kSmall]};
        for (std::int64_t k = block * kSmall + 1; k < (block + 1) * kSmall; ++k) {
            include(r, k);
        }
        m_small.push_back(r);
    }
    constexpr std::int64_t kPerLarge = kLarge / kSmall;
    for (std::int64_t block = 0; (block + 1) * kPerLarge <= static_cast<std::int64_t>(m_small.size());
         ++block) {
        TraceRanges r = m_small[static_cast<std::size_t>(block * kPerLarge)];
        for (std::int64_t k = block * kPerLarge + 1; k < (block + 1) * kPerLarge; ++k) {
            Widen(r, m_small[static_cast<std::size_t>(k)]);
        }
        m_large.push_back(r);
    }
}

void SampleExtrema::include(TraceRanges& r, std::int64_t k) const {
    r.viLo = std::min(r.viLo, m_vi[k]);
    r.viHi = std::max(r.viHi, m_vi[k]);
    r.voLo = std::min(r.voLo, m_vo[k]);
    r.voHi = std::max(r.voHi, m_vo[k]);
}

// Needs 1 <= a <= b <= n, as sample a seeds the result before any loop.
TraceRanges SampleExtrema::over(std::int64_t a, std::int64_t b) const {
    std::int64_t k = a - 1;
    const std::int64_t end = b;  // one past the last, counted from 0
    TraceRanges r{m_vi[k], m_vi[k], m_vo[k], m_vo[k]};
    for (; k < end && k % kSmall != 0; ++k) {
        include(r, k);
    }
    // Small blocks lead up to a large boundary, since a large entry is valid only from there.
    for (; k + kSmall <= end && k % kLarge != 0; k += kSmall) {
        Widen(r, m_small[static_cast<std::size_t>(k / kSmall)]);
    }
    for (; k + kLarge <= end; k += kLarge) {
        Widen(r, m_large[static_cast<std::size_t>(k / kLarge)]);
    }
    for (; k + kSmall <= end; k += kSmall) {
        Widen(r, m_small[static_cast<std::size_t>(k / kSmall)]);
    }
    for (; k < end; ++k) {
        include(r, k);
    }
    return r;
}

}  // namespace vantelio
