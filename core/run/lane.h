#pragma once

// The arithmetic of the stepping loops.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whether the stepping loops have a VEX-encoded build beside the baseline one (x86-64, GCC or
// Clang): the same operations, without the stalls of legacy SSE code after AVX code.
#if defined(__x86_64__) && defined(__GNUC__)
#define VANTELIO_VEX_KERNEL 1
#else
#define VANTELIO_VEX_KERNEL 0
#endif

namespace vantelio {

// A double in the low lane of a vector register where the processor has them (x86-64), with the
// scalar arithmetic of that lane: each operation is the double's own, rounded once, so a chain of
// them gives the bits of the same chain of doubles. GCC keeps such a value in one register along
// a loop's chain where it copies a plain double between registers.
#if defined(__SSE2__)
struct Lane {
    __m128d v;
    explicit Lane(double x) : v(_mm_set_sd(x)) {}
    explicit Lane(__m128d x) : v(x) {}
    double value() const { return _mm_cvtsd_f64(v); }
};
[[gnu::always_inline]] inline Lane operator+(Lane a, Lane b) {
    return Lane(_mm_add_sd(a.v, b.v));
}
[[gnu::always_inline]] inline Lane operator-(Lane a, Lane b) {
    return Lane(_mm_sub_sd(a.v, b.v));
}
[[gnu::always_inline]] inline Lane operator*(Lane a, Lane b) {
    return Lane(_mm_mul_sd(a.v, b.v));
}
[[gnu::always_inline]] inline Lane operator/(Lane a, Lane b) {
    return Lane(_mm_div_sd(a.v, b.v));
}
#else
struct Lane {
    double v;
    explicit Lane(double x) : v(x) {}
    double value() const { return v; }
};
inline Lane operator+(Lane a, Lane b) {
    return Lane(a.v + b.v);
}
inline Lane operator-(Lane a, Lane b) {
    return Lane(a.v - b.v);
}
inline Lane operator*(Lane a, Lane b) {
    return Lane(a.v * b.v);
}
inline Lane operator/(Lane a, Lane b) {
    return Lane(a.v / b.v);
}
#endif

}  // namespace vantelio
