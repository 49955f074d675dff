#include "core/measure/waveform_extrema.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/measure/sample_extrema.h"

namespace vantelio {
namespace {

bool Covers(const Samples& values, std::int32_t n) {
    return n >= 1 && values.size() >= static_cast<std::size_t>(n) + 1;
}

// The scan starts from element 1 as stored, sign included, and its first pass
// replaces that by |element 1|; what it leaves is the largest |element| of 1..N. Taking that
// maximum in four independent lanes gives the same value (the elements are finite, and equal
// magnitudes are the same double) without one long chain of comparisons.
double MaxAbs(const Samples& values, std::int32_t n) {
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

double Min(const Samples& values, std::int32_t n) {
    double result = values[1];
    for (std::int32_t j = 1; j <= n; ++j) {
        if (!(values[j] > result)) {
            result = values[j];
        }
    }
    return result;
}

}  // namespace

bool FindMaxAbsVi(SimulatedRun& run) {
    if (!Covers(run.Vi, run.N)) {
        return false;
    }
    run.MaxVi = MaxAbs(run.Vi, run.N);
    return true;
}

bool FindMaxAbsVo(SimulatedRun& run) {
    if (!Covers(run.Vo, run.N)) {
        return false;
    }
    run.MaxVo = MaxAbs(run.Vo, run.N);
    return true;
}

bool FindMinVo(SimulatedRun& run) {
    if (!Covers(run.Vo, run.N)) {
        return false;
    }
    run.MinVo = Min(run.Vo, run.N);
    return true;
}

void RecordExtremaFromBlocks(SimulatedRun& run, std::initializer_list<std::int64_t> rewritten) {
    const std::int64_t n = run.N;
    if (!HasBlockExtrema(run)) {
        return;
    }
    const double* vi = run.Vi.data();
    const double* vo = run.Vo.data();
    const std::int64_t blocks = n / kExtremaBlock;
    for (const std::int64_t index : rewritten) {
        const std::int64_t block = (index - 1) / kExtremaBlock;
        if (index >= 1 && block < blocks) {
            run.blockExtrema[static_cast<std::size_t>(block)] =
                RangesOverBlocks(vi, vo, nullptr, block * kExtremaBlock + 1, (block + 1) * kExtremaBlock);
        }
    }
    // In index order: the smallest Vo is the one Min keeps among equal zeros.
    const TraceRanges all = RangesOverBlocks(vi, vo, run.blockExtrema.data(), 1, n);
    run.MaxVi = std::max(std::fabs(all.viLo), std::fabs(all.viHi));
    run.MaxVo = std::max(std::fabs(all.voLo), std::fabs(all.voHi));
    run.MinVo = all.voLo;
}

}  // namespace vantelio
