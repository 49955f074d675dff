#pragma once

// The smallest and largest Vi and Vo over any range of samples 1..N of a period, at a cost
// that does not grow with the range: the extrema of blocks of 256 and of 65536 samples, made
// in one pass over the arrays, cover the middle of a range, single samples only its ends.

#include <cstdint>
#include <vector>

namespace vantelio {

struct TraceRanges {
    double viLo;
    double viHi;
    double voLo;
    double voHi;
};

class SampleExtrema {
  public:
    // vi and vo hold indices 0 to n + 1; samples 1..n are taken.
    SampleExtrema(const double* vi, const double* vo, std::int64_t n);

    std::int64_t samples() const { return m_n; }
    // Over samples a..b, 1 <= a <= b <= n.
    TraceRanges over(std::int64_t a, std::int64_t b) const;

  private:
    static constexpr std::int64_t kSmall = 256;
    static constexpr std::int64_t kLarge = 65536;
    void include(TraceRanges& r, std::int64_t k) const;  // sample k + 1

    const double* m_vi;  // sample 1 at index 0
    const double* m_vo;
    std::int64_t m_n;
    std::vector<TraceRanges> m_small;  // whole blocks of kSmall samples
    std::vector<TraceRanges> m_large;  // whole blocks of kLarge samples
};

}  // namespace vantelio
