/*
 * Checks range queries over the samples of two traces against std::min_element and
 * std::max_element on the same samples. Random traces are cut into whole blocks, and the ranges of
 * these blocks feed both SampleExtrema::over and RangesOverBlocks. Each range of samples then goes
 * through both, and the four extrema must equal the scanned ones exactly.
 */
#include "core/measure/sample_extrema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vantelio {
namespace {

// Ranges within one block, across block edges and across the large blocks: the same extrema as
// a plain scan.
TEST(SampleExtrema, RangesGiveTheExtremaOfAPlainScan) {
    // 197608 samples make 771 whole blocks of 256 and a tail of 232 that no block range covers, so
    // a query reaching n depends on the samples too.
    const std::int64_t n = 3 * 65536 + 1000;
    std::mt19937_64 rng(5);
    std::normal_distribution<double> value(0, 1);
    // Samples are numbered from 1 to n; entries 0 and n + 1 hold random values that must not enter
    // a result.
    std::vector<double> vi(static_cast<std::size_t>(n) + 2), vo(static_cast<std::size_t>(n) + 2);
    for (std::size_t k = 0; k < vi.size(); ++k) {
        vi[k] = value(rng);
        vo[k] = value(rng);
    }
    // The ranges of the whole blocks of 256 samples, as a simulation records them.
    std::vector<TraceRanges> blocks;
    for (std::int64_t first = 1; first + kExtremaBlock - 1 <= n; first += kExtremaBlock) {
        const auto a = vi.begin() + first;
        const auto b = vo.begin() + first;
        blocks.push_back({*std::min_element(a, a + kExtremaBlock), *std::max_element(a, a + kExtremaBlock),
                          *std::min_element(b, b + kExtremaBlock), *std::max_element(b, b + kExtremaBlock)});
    }
    const SampleExtrema recorded(vi.data(), vo.data(), n, blocks.data());
    std::uniform_int_distribution<std::int64_t> sample(1, n);
    // Blocks begin at sample 1, so {256, 257} takes the last sample of one block and the first of
    // the next.
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges = {
        {1, 1}, {1, n}, {256, 257}, {255, 512}, {65536, 65537}, {2, 65536 * 3}, {n, n}};
    for (int k = 0; k < 300; ++k) {
        const std::int64_t a = sample(rng);
        const std::int64_t b = sample(rng);
        ranges.emplace_back(std::min(a, b), std::max(a, b));
    }
    for (const auto& [a, b] : ranges) {
        SCOPED_TRACE(std::to_string(a) + ".." + std::to_string(b));
        const auto first = static_cast<std::ptrdiff_t>(a);
        // The scans take an exclusive end, hence one past b.
        const auto last = static_cast<std::ptrdiff_t>(b) + 1;
        for (const TraceRanges& r :
             {recorded.over(a, b), RangesOverBlocks(vi.data(), vo.data(), blocks.data(), a, b)}) {
            EXPECT_EQ(r.viLo, *std::min_element(vi.begin() + first, vi.begin() + last));
            EXPECT_EQ(r.viHi, *std::max_element(vi.begin() + first, vi.begin() + last));
            EXPECT_EQ(r.voLo, *std::min_element(vo.begin() + first, vo.begin() + last));
            EXPECT_EQ(r.voHi, *std::max_element(vo.begin() + first, vo.begin() + last));
        }
    }
}

}  // namespace
}  // namespace vantelio
