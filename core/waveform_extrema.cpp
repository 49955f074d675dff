#include "core/waveform_extrema.h"

#include <cmath>
#include <cstdint>

namespace vantelio {
namespace {

bool Covers(const std::vector<double>& values, std::int32_t n) {
    return n >= 1 && values.size() >= static_cast<std::size_t>(n) + 1;
}

double MaxAbs(const std::vector<double>& values, std::int32_t n) {
    // Starts from element 1 as stored, sign included; the first pass replaces it by |element 1|.
    double result = values[1];
    for (std::int32_t j = 1; j <= n; ++j) {
        const double magnitude = std::fabs(values[j]);
        if (magnitude >= result) {
            result = magnitude;
        }
    }
    return result;
}

}  // namespace

bool FindMaxAbsVi(CircuitState& state) {
    if (!Covers(state.Vi, state.N)) {
        return false;
    }
    state.MaxVi = MaxAbs(state.Vi, state.N);
    return true;
}

bool FindMaxAbsVo(CircuitState& state) {
    if (!Covers(state.Vo, state.N)) {
        return false;
    }
    state.MaxVo = MaxAbs(state.Vo, state.N);
    return true;
}

bool FindMinVo(CircuitState& state) {
    if (!Covers(state.Vo, state.N)) {
        return false;
    }
    const std::int32_t n = state.N;
    double result = state.Vo[1];
    for (std::int32_t j = 1; j <= n; ++j) {
        if (!(state.Vo[j] > result)) {
            result = state.Vo[j];
        }
    }
    state.MinVo = result;
    return true;
}

}  // namespace vantelio
