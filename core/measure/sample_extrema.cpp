/*
 * Finds the extrema of a range by joining ready-made block ranges with single samples at the ends.
 * SampleExtrema builds its larger blocks once and then answers from two block sizes, while
 * RangesOverBlocks needs no set-up and widens in index order. Both shift the arrays by one so that
 * sample 1 falls on a block start.
 */
#include "core/measure/sample_extrema.h"

#include <utility>

namespace vantelio {
namespace {

[[gnu::always_inline]] inline TraceRanges At(const double* vi, const double* vo, std::int64_t k) {
    return {vi[k], vi[k], vo[k], vo[k]};
}

}  // namespace

SampleExtrema::SampleExtrema(const double* vi, const double* vo, std::int64_t n, const TraceRanges* blocks)
    : m_vi(vi + 1), m_vo(vo + 1), m_n(n), m_small(blocks) {
    constexpr std::int64_t kPerLarge = kLarge / kSmall;
    const std::int64_t smallBlocks = n / kSmall;
    for (std::int64_t block = 0; (block + 1) * kPerLarge <= smallBlocks; ++block) {
        TraceRanges r = m_small[block * kPerLarge];
        for (std::int64_t k = block * kPerLarge + 1; k < (block + 1) * kPerLarge; ++k) {
            Widen(r, m_small[k]);
        }
        m_large.push_back(r);
    }
}

SampleExtrema::SampleExtrema(RunRecord run)
    : SampleExtrema(run->Vi.data(), run->Vo.data(), run->N, run->blockExtrema.data()) {
    m_run = std::move(run);
}

// over(200, 1000) takes offsets 199 to 255 singly, small blocks 1 and 2 up to 767, then 768 to 999
// singly.
TraceRanges SampleExtrema::over(std::int64_t a, std::int64_t b) const {
    std::int64_t k = a - 1;
    const std::int64_t end = b;  // one past the last, counted from 0
    TraceRanges r = At(m_vi, m_vo, k);
    for (; k < end && k % kSmall != 0; ++k) {
        Widen(r, At(m_vi, m_vo, k));
    }
    for (; k + kSmall <= end && k % kLarge != 0; k += kSmall) {
        Widen(r, m_small[k / kSmall]);
    }
    // k is a multiple of kLarge here, unless too few samples remain for even a small block.
    for (; k + kLarge <= end; k += kLarge) {
        Widen(r, m_large[static_cast<std::size_t>(k / kLarge)]);
    }
    for (; k + kSmall <= end; k += kSmall) {
        Widen(r, m_small[k / kSmall]);
    }
    for (; k < end; ++k) {
        Widen(r, At(m_vi, m_vo, k));
    }
    return r;
}

TraceRanges RangesOverBlocks(const double* vi, const double* vo, const TraceRanges* blocks, std::int64_t a,
                             std::int64_t b) {
    // Counted from 0 at sample 1, as the blocks are.
    const double* const v = vi + 1;
    const double* const w = vo + 1;
    std::int64_t k = a - 1;
    const std::int64_t end = b;
    TraceRanges r = At(v, w, k);
    // The increment comes before the test, so a range that starts on a block boundary reads that
    // block singly: samples 257 to 512 touch no block range.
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
