#pragma once

#include <cstdint>
#include <optional>

namespace vantelio {

// A double rounded to the nearest integer, halves to the even neighbour; nothing when the
// value is not finite or its rounded value does not fit a 32-bit signed integer.
std::optional<std::int32_t> RoundToCount(double value);

}  // namespace vantelio
