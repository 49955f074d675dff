/*
 * Finds the extrema of Vi and Vo over a range by joining ready block extrema with single samples
 * at the ends. SampleExtrema keeps two levels of blocks and answers through over();
 * RangesOverBlocks works from one level that the caller holds. In both, k = 0 is sample 1. The
 * object keeps pointers into the arrays, which must outlive it and stay unchanged.
 */
#include "core/sample_extrema.h"

#include <algorithm>
#include <utility>

namespace vantelio {
namespace {

// Smallest and largest of count values (a multiple of 4), in four independent lanes: the
// values are finite, so the order of the comparisons does not change the result.
void Bounds(const double* v, std::int64_t count, double& lo, double& hi) {
    // Each lane starts from its own value, so at least four are read; with a count of 5 the loop
    // would read v[4] to v[7].
    double l0 = v[0], l1 = v[1], l2 = v[2], l3 = v[3];
    double h0 = l0, h1 = l1, h2 = l2, h3 = l3;
    for (std::int64_t k = 4; k < count; k += 4) {
        l0 = std::min(l0, v[k]);
        l1 = std::min(l1, v[k + 1]);
        l2 = std::min(l2, v[k + 2]);
        l3 = std::min(l3, v[k + 3]);
        h0 = std::max(h0, v[k]);
        h1 = std::max(h1, v[k + 1]);
        h2 = std::max(h2, v[k + 2]);
        h3 = std::max(h3, v[k + 3]);
    }
    lo = std::min(std::min(l0, l1), std::min(l2, l3));
    hi = std::max(std::max(h0, h1), std::max(h2, h3));
}

[[gnu::always_inline]] inline TraceRanges At(const double* vi, const double* vo, std::int64_t k) {
    return {vi[k], vi[k], vo[k], vo[k]};
}

}  // namespace

SampleExtrema::SampleExtrema(const double* vi, const double* vo, std::int64_t n)
    : m_vi(vi + 1), m_vo(vo + 1), m_n(n) {
    m_small.reserve(static_cast<std::size_t>(n / kSmall));
    for (std::int64_t block = 0; (block + 1) * kSmall <= n; ++block) {
        TraceRanges r{};
        Bounds(m_vi + block * kSmall, kSmall, r.viLo, r.viHi);
        Bounds(m_vo + block * kSmall, kSmall, r.voLo, r.voHi);
        m_small.push_back(r);
    }
    makeLargeBlocks();
}

// The blocks handed in must each cover kSmall samples, in order from sample 1, because over()
// finds them by k / kSmall alone.
SampleExtrema::SampleExtrema(const double* vi, const double* vo, std::int64_t n,
                             std::vector<TraceRanges> blocks)
    : m_vi(vi + 1), m_vo(vo + 1), m_n(n), m_small(std::move(blocks)) {
    makeLargeBlocks();
}

// 256 small blocks make a large one: 70000 samples have 273 small blocks and one large, and the 17
// left over are reached at the small level.
void SampleExtrema::makeLargeBlocks() {
    constexpr std::int64_t kPerLarge = kLarge / kSmall;
    m_large.clear();
    for (std::int64_t block = 0; (block + 1) * kPerLarge <= static_cast<std::int64_t>(m_small.size());
         ++block) {
        TraceRanges r = m_small[static_cast<std::size_t>(block * kPerLarge)];
        for (std::int64_t k = block * kPerLarge + 1; k < (block + 1) * kPerLarge; ++k) {
            Widen(r, m_small[static_cast<std::size_t>(k)]);
        }
        m_large.push_back(r);
    }
}

// With a = 200 and b = 1000, k runs from 199 to 255 singly, then over blocks 1 and 2, then from
// 768 to 999 singly.
TraceRanges SampleExtrema::over(std::int64_t a, std::int64_t b) const {
    std::int64_t k = a - 1;
    const std::int64_t end = b;  // one past the last, counted from 0
    TraceRanges r = At(m_vi, m_vo, k);
    for (; k < end && k % kSmall != 0; ++k) {
        Widen(r, At(m_vi, m_vo, k));
    }
    for (; k + kSmall <= end && k % kLarge != 0; k += kSmall) {
        Widen(r, m_small[static_cast<std::size_t>(k / kSmall)]);
    }
    // If the loop before stopped because no small block fits, no large one fits either, so m_large
    // is read only from a large boundary.
    for (; k + kLarge <= end; k += kLarge) {
        Widen(r, m_large[static_cast<std::size_t>(k / kLarge)]);
    }
    for (; k + kSmall <= end; k += kSmall) {
        Widen(r, m_small[static_cast<std::size_t>(k / kSmall)]);
    }
    for (; k < end; ++k) {
        Widen(r, At(m_vi, m_vo, k));
    }
    return r;
}

// Blocks already in the state save the pass over its samples; they are copied, while Vi and Vo are
// read in place.
SampleExtrema SampleExtremaOf(const CircuitState& state) {
    if (HasBlockExtrema(state)) {
        return SampleExtrema(state.Vi.data(), state.Vo.data(), state.N, state.blockExtrema);
    }
    return SampleExtrema(state.Vi.data(), state.Vo.data(), state.N);
}

TraceRanges RangesOverBlocks(const double* vi, const double* vo, const TraceRanges* blocks, std::int64_t a,
                             std::int64_t b) {
    // Counted from 0 at sample 1, as the blocks are.
    const double* const v = vi + 1;
    const double* const w = vo + 1;
    std::int64_t k = a - 1;
    const std::int64_t end = b;
    TraceRanges r = At(v, w, k);
    // The first sample is in r already, so a range from sample 1 reads the rest of block 0 singly
    // and uses blocks from k = 256.
    for (++k; k < end && k % kExtremaBlock != 0; ++k) {
        WidenInOrder(r, At(v, w, k));
    }
    for (; k + kExtremaBlock <= end; k += kExtremaBlock) {
        WidenInOrder(r, blocks[k / kExtremaBlock]);
    }
    for (; k < end; ++k) {
        WidenInOrder(r, At(v, w, k));
    }
    return r;
}

}  // namespace vantelio
