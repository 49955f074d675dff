#include "core/fields/count_rounding.h"

#include <cmath>
#include <limits>

namespace vantelio {

std::optional<std::int32_t> RoundToCount(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // The default rounding mode rounds to nearest, ties to even.
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace vantelio
