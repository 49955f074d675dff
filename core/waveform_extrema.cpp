#include "core/waveform_extrema.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/sample_extrema.h"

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

void RecordArrayExtremaFromBlocks(CircuitState& state, std::initializer_list<std::int64_t> rewritten) {
    state.arrayExtrema = {};
    const std::int64_t n = state.N;
    if (!Covers(state.Vi, state.N) || !Covers(state.Vo, state.N) ||
        state.blockExtrema.size() != static_cast<std::size_t>(n / kExtremaBlock)) {
        return;
    }
    const double* vi = state.Vi.data();
    const double* vo = state.Vo.data();
    auto scan = [vi, vo](std::int64_t first, std::int64_t last) {
        TraceRanges r{vi[first], vi[first], vo[first], vo[first]};
        for (std::int64_t k = first + 1; k <= last; ++k) {
            WidenInOrder(r, {vi[k], vi[k], vo[k], vo[k]});
        }
        return r;
    };
    const std::int64_t blocks = n / kExtremaBlock;
    for (const std::int64_t index : rewritten) {
        const std::int64_t block = (index - 1) / kExtremaBlock;
        if (index >= 1 && block < blocks) {
            state.blockExtrema[static_cast<std::size_t>(block)] =
                scan(block * kExtremaBlock + 1, (block + 1) * kExtremaBlock);
        }
    }
    // In index order: the smallest Vo is the one Min keeps among equal zeros.
    const TraceRanges all = RangesOverBlocks(vi, vo, state.blockExtrema.data(), 1, n);
    state.arrayExtrema.samples = state.N;
    state.arrayExtrema.maxAbsVi = std::max(std::fabs(all.viLo), std::fabs(all.viHi));
    state.arrayExtrema.maxAbsVo = std::max(std::fabs(all.voLo), std::fabs(all.voHi));
    state.arrayExtrema.minVo = all.voLo;
}

namespace {

// The recorded largest magnitude while N is the one it was recorded for, a scan otherwise.
std::optional<double> Recalled(const CircuitState& state, const std::vector<double>& values,
                               double recorded) {
    if (state.arrayExtrema.samples == state.N) {
        return recorded;
    }
    if (!Covers(values, state.N)) {
        return std::nullopt;
    }
    return MaxAbs(values, state.N);
}

}  // namespace

std::optional<double> RecalledMaxAbsVi(const CircuitState& state) {
    return Recalled(state, state.Vi, state.arrayExtrema.maxAbsVi);
}

std::optional<double> RecalledMaxAbsVo(const CircuitState& state) {
    return Recalled(state, state.Vo, state.arrayExtrema.maxAbsVo);
}

}  // namespace vantelio
