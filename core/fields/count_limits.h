#pragma once

// The ranges of the three counts that a verification run accepts: N leaves room for the
// index N + 1, NI below 1 would simulate nothing, NP takes any 32-bit value.

#include <cstdint>
#include <limits>

namespace vantelio {

inline constexpr std::int32_t kMinSampleCount = 1;
inline constexpr std::int32_t kMaxSampleCount = std::numeric_limits<std::int32_t>::max() - 1;
inline constexpr std::int32_t kMinDisplayedPeriods = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMaxDisplayedPeriods = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kMinSimulatedPeriods = 1;
inline constexpr std::int32_t kMaxSimulatedPeriods = std::numeric_limits<std::int32_t>::max();

}  // namespace vantelio
