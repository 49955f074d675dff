#pragma once

#include <algorithm>
#include <cstdint>

namespace vantelio {

// The smallest and largest Vi and Vo over some samples.
struct TraceRanges {
    double viLo;
    double viHi;
    double voLo;
    double voHi;
};

// Samples per block of the extrema the simulation records as it writes the arrays: block b
// holds indices 256 b + 1 to 256 b + 256.
inline constexpr std::int64_t kExtremaBlock = 256;

// The ranges of samples first..last widened by those of the samples that follow them, as a
// scan in index order takes them: of equal smallest values the last is kept (the rule of
// FindMinVo, which decides the sign of a zero), of equal largest ones the first.
[[gnu::always_inline]] inline void WidenInOrder(TraceRanges& r, const TraceRanges& later) {
    r.viLo = later.viLo > r.viLo ? r.viLo : later.viLo;
    r.viHi = r.viHi < later.viHi ? later.viHi : r.viHi;
    r.voLo = later.voLo > r.voLo ? r.voLo : later.voLo;
    r.voHi = r.voHi < later.voHi ? later.voHi : r.voHi;
}

// The ranges widened by others, keeping the first of equal values: where the sign of a zero
// does not matter (the drawing, the zoom's blocks).
[[gnu::always_inline]] inline void Widen(TraceRanges& r, const TraceRanges& by) {
    r.viLo = std::min(r.viLo, by.viLo);
    r.viHi = std::max(r.viHi, by.viHi);
    r.voLo = std::min(r.voLo, by.voLo);
    r.voHi = std::max(r.voHi, by.voHi);
}

}  // namespace vantelio
