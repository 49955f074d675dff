#pragma once

// Two runs compared bit for bit, in the tests.

#include <gtest/gtest.h>

#include <vector>

#include "core/run/simulated_run.h"
#include "same_bits.h"

namespace vantelio::testing {

inline void ExpectSameArrays(const Samples& a, const Samples& b, const char* name) {
    ASSERT_EQ(a.size(), b.size()) << name;
    for (std::size_t k = 0; k < a.size(); ++k) {
        ASSERT_TRUE(SameBits(a[k], b[k])) << name << "(" << k << "): " << a[k] << " != " << b[k];
    }
}

// Dt and the three arrays of two runs, bit for bit.
inline void ExpectSameRun(const SimulatedRun& a, const SimulatedRun& b) {
    EXPECT_TRUE(SameBits(a.Dt, b.Dt)) << a.Dt << " != " << b.Dt;
    ExpectSameArrays(a.Vi, b.Vi, "Vi");
    ExpectSameArrays(a.Vc, b.Vc, "Vc");
    ExpectSameArrays(a.Vo, b.Vo, "Vo");
}

}  // namespace vantelio::testing
