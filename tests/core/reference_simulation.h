/*
 * Steps a capacitor voltage Vc through NI periods of N samples and derives the output Vo from each
 * change of Vc. Every period has an on phase with Vi = E and an off phase with Vi = 0, and its
 * last sample becomes the first of the next. The first value that is not finite ends the run and
 * is reported by period and index.
 */
#pragma once

// The simulation written out literally, one operation at a time, without hoisting and without
// the steady-state stop, for bit-for-bit comparisons.

#include <cmath>
#include <cstdint>

#include "core/run/simulated_run.h"

namespace vantelio::testing {

// Period and index count from 1, and both stay 0 if the run is refused before its first step.
struct ReferenceOutcome {
    bool failed = false;
    std::int32_t period = 0;
    std::int32_t index = 0;
};

inline ReferenceOutcome ReferenceSimulation(SimulatedRun& s) {
    ReferenceOutcome out;
    s.Dt = (1 / s.f) / static_cast<double>(s.N);
    if (!std::isfinite(s.Dt) || s.N <= 0) {
        out.failed = true;
        return out;
    }
    // Step j writes Vc[j + 1], so j = N needs entry N + 1. Entry 0 stays 0 and is read when
    // onCount is 0.
    s.Vc.assign(static_cast<std::size_t>(s.N) + 2, 0.0);
    s.Vo.assign(static_cast<std::size_t>(s.N) + 2, 0.0);
    s.Vi.assign(static_cast<std::size_t>(s.N) + 2, 0.0);
    auto step = [&](std::int32_t i, std::int32_t j, bool on) {
        double next;
        if (on) {
            // Each operation rounds on its own, so regrouping these lines could change the last
            // bits.
            const double a = s.Dt * s.Vi[j];
            const double t = (s.Rs + s.R) * s.C;
            const double b = a / t;
            const double sum = b + s.Vc[j];
            const double c = s.Dt * s.Vc[j];
            const double d = c / t;
            next = sum - d;
            if (!std::isfinite(next) || !std::isfinite(t)) {
                out = {true, i, j + 1};
                return false;
            }
        } else {
            const double c = s.Dt * s.Vc[j];
            const double t = (s.Rs + s.R) * s.C;
            const double d = c / t;
            next = s.Vc[j] - d;
            if (!std::isfinite(next) || !std::isfinite(t)) {
                out = {true, i, j + 1};
                return false;
            }
        }
        s.Vc[j + 1] = next;
        const double vo = ((s.Vc[j + 1] - s.Vc[j]) * (s.C * s.R)) / s.Dt;
        if (!std::isfinite(vo)) {
            out = {true, i, j};
            return false;
        }
        s.Vo[j] = vo;
        return true;
    };
    const std::int32_t ni = s.NI;
    for (std::int32_t i = 1; i <= ni; ++i) {
        // Halves round to even by default, so offStart is not always onCount + 1: N = 5 and D =
        // 0.5 give 2 and 4.
        const auto onCount = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(s.N) * s.D));
        const auto offStart = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(s.N) * s.D + 1.0));
        for (std::int32_t j = 1; j <= onCount; ++j) {
            s.Vi[j] = s.E;
            if (!step(i, j, true)) {
                return out;
            }
        }
        // The off phase starts from Vc[onCount], not from the value that the last on step wrote
        // after it.
        s.Vc[offStart] = s.Vc[onCount];
        s.Vi[offStart] = s.Vi[onCount];
        s.Vo[offStart] = s.Vo[onCount];
        for (std::int32_t j = offStart; j <= s.N; ++j) {
            s.Vi[j] = 0;
            if (!step(i, j, false)) {
                return out;
            }
        }
        s.Vc[1] = s.Vc[s.N];
        s.Vi[1] = s.Vi[s.N];
        s.Vo[1] = s.Vo[s.N];
    }
    return out;
}

}  // namespace vantelio::testing
