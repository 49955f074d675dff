#pragma once

// The smallest and largest Vi and Vo over any range of samples 1..N of a period, at a cost
// that does not grow with the range: the extrema of blocks of 256 and of 65536 samples cover
// the middle of a range, single samples only its ends. The blocks of 256 are the ones the
// simulation records as it writes the arrays.

#include <cstdint>
#include <vector>

#include "core/run/simulated_run.h"
#include "core/run/trace_ranges.h"

namespace vantelio {

class SampleExtrema {
  public:
    // vi and vo hold indices 0 to n + 1, of which samples 1..n are taken; blocks holds the ranges
    // of their n / 256 whole blocks of 256 samples, as a simulation records them. Neither is
    // copied: they must outlive this.
    SampleExtrema(const double* vi, const double* vo, std::int64_t n, const TraceRanges* blocks);
    // Over the arrays of a completed run, which it keeps.
    explicit SampleExtrema(RunRecord run);

    std::int64_t samples() const { return m_n; }
    // Over samples a..b, 1 <= a <= b <= n.
    TraceRanges over(std::int64_t a, std::int64_t b) const;

  private:
    static constexpr std::int64_t kSmall = kExtremaBlock;
    static constexpr std::int64_t kLarge = 65536;

    RunRecord m_run;     // the run the arrays belong to, if made from one
    const double* m_vi;  // sample 1 at index 0
    const double* m_vo;
    std::int64_t m_n;
    const TraceRanges* m_small;        // whole blocks of kSmall samples
    std::vector<TraceRanges> m_large;  // whole blocks of kLarge samples
};

// Over samples a..b (1 <= a <= b <= n) of arrays vi and vo (indices 0 to n + 1) whose whole
// blocks of 256 samples have the ranges in blocks: the blocks for the middle of the range,
// single samples for its ends. The extrema are widened in index order (WidenInOrder), so they
// are those of a scan of the samples in order, zeros' signs included. A range within one block
// reads no block range (blocks may then be null).
TraceRanges RangesOverBlocks(const double* vi, const double* vo, const TraceRanges* blocks, std::int64_t a,
                             std::int64_t b);

}  // namespace vantelio
