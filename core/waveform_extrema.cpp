#include "core/waveform_extrema.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantelio {
namespace {

bool Covers(const std::vector<double>& values, std::int32_t n) {
    return n >= 1 && values.size() >= static_cast<std::size_t>(n) + 1;
}

// The scan starts from element 1 as stored, sign included, and its first pass
// replaces that by |element 1|; what it leaves is the largest |element| of 1..N. Taking that
// maximum in four independent lanes gives the same value (the elements are finite, and equal
// magnitudes are the same double) without one long chain of comparisons.
double MaxAbs(const std::vector<double>& values, std::int32_t n) {
    const double* v = values.data();
    double m0 = std::fabs(v[1]);
    double m1 = m0;
    double m2 = m0;
    double m3 = m0;
    std::int64_t j = 1;
    for (; j + 3 <= n; j += 4) {
        m0 = std::max(m0, std::fabs(v[j]));
        m1 = std::max(m1, std::fabs(v[j + 1]));
        m2 = std::max(m2, std::fabs(v[j + 2]));
        m3 = std::max(m3, std::fabs(v[j + 3]));
    }
    for (; j <= n; ++j) {
        m0 = std::max(m0, std::fabs(v[j]));
    }
    return std::max(std::max(m0, m1), std::max(m2, m3));
}

double Min(const std::vector<double>& values, std::int32_t n) {
    double result = values[1];
    for (std::int32_t j = 1; j <= n; ++j) {
        if (!(values[j] > result)) {
            result = values[j];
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
    state.MinVo = Min(state.Vo, state.N);
    return true;
}

void RecordArrayExtrema(CircuitState& state) {
    state.arrayExtrema = {};
    if (!Covers(state.Vi, state.N) || !Covers(state.Vo, state.N)) {
        return;
    }
    state.arrayExtrema.samples = state.N;
    state.arrayExtrema.maxAbsVi = MaxAbs(state.Vi, state.N);
    state.arrayExtrema.maxAbsVo = MaxAbs(state.Vo, state.N);
    state.arrayExtrema.minVo = Min(state.Vo, state.N);
}

std::optional<double> RecalledMaxAbsVi(const CircuitState& state) {
    if (state.arrayExtrema.samples == state.N) {
        return state.arrayExtrema.maxAbsVi;
    }
    if (!Covers(state.Vi, state.N)) {
        return std::nullopt;
    }
    return MaxAbs(state.Vi, state.N);
}

std::optional<double> RecalledMaxAbsVo(const CircuitState& state) {
    if (state.arrayExtrema.samples == state.N) {
        return state.arrayExtrema.maxAbsVo;
    }
    if (!Covers(state.Vo, state.N)) {
        return std::nullopt;
    }
    return MaxAbs(state.Vo, state.N);
}

}  // namespace vantelio
