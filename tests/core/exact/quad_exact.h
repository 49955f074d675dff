#pragma once

// The circuit's periodic closed form in quadruple precision (GCC's __float128, 34 digits),
// worked out apart from the program's own: the textbook charge and discharge of C through
// Rs + R in each phase, with expm1 where a phase is short against tau. The program's figures are
// checked against it to 1e-12 relative.

#include <quadmath.h>

#include <cstdint>

#include "core/fields/circuit_state.h"

namespace vantelio::testing {

using Quad = __float128;

struct QuadExact {
    Quad e, gain, tau, ton, toff, start, gap, edge;

    // period as ExactSolution takes it: 1 for the first, 0 or less for the steady state.
    QuadExact(const CircuitState& c, std::int64_t period) {
        e = c.E;
        const Quad r = c.R;
        const Quad rs = c.Rs;
        gain = r / (r + rs);
        tau = (r + rs) * Quad(c.C);
        const Quad period_length = 1 / Quad(c.f);
        ton = Quad(c.D) / Quad(c.f);
        toff = period_length - ton;
        // Charging towards E for ton, discharging towards 0 for toff: the start of the next
        // period is b (E - (E - v) a). Its fixed point, and the way to it from 0.
        const Quad a = expq(-ton / tau);
        const Quad b = expq(-toff / tau);
        const Quad chargedShare = -expm1q(-ton / tau);           // 1 - a
        const Quad periodShare = -expm1q(-period_length / tau);  // 1 - a b
        const Quad fixedPoint = e * b * chargedShare / periodShare;
        start = period <= 0 ? fixedPoint : fixedPoint * -expm1q(-Quad(period - 1) * period_length / tau);
        gap = e - start;
        edge = e * chargedShare + start * a;
    }

    Quad vo(double t) const {
        const Quad time = t;
        if (time <= ton) {
            return gain * gap * expq(-time / tau);
        }
        return -gain * edge * expq(-(time - ton) / tau);
    }
    // tau ln(jump / level), where the jump exceeds the level.
    Quad decay(Quad jump, double percent) const { return tau * logq(jump / (Quad(percent) * e / 100)); }
    Quad fallDecay(double percent) const { return decay(gain * gap, percent); }
    Quad riseDecay(double percent) const { return decay(gain * edge, percent); }
};

inline double RelativeError(double value, Quad reference) {
    return static_cast<double>(fabsq((Quad(value) - reference) / reference));
}

}  // namespace vantelio::testing
