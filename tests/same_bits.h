#pragma once

// Whether two doubles are the same bits: the comparison of results that must be bit-identical.

#include <bit>
#include <cstdint>

namespace vantelio::testing {

inline bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace vantelio::testing
