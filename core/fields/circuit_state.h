#pragma once

#include <cstdint>

namespace vantelio {

// The values that the fields store, as the design and the verification read them: one instance,
// zero at start. Each value is stored as soon as it is parsed, before its range check, so after
// a refused "Grafici" or "Calcola C" it may hold values that no run used. Circuit values in SI
// units. What a run produced is its own record (core/run/simulated_run.h), never kept here.
struct CircuitState {
    double E = 0.0;   // pulse amplitude [V]
    double D = 0.0;   // duty cycle, as a fraction
    double f = 0.0;   // pulse frequency [Hz]
    double R = 0.0;   // shunt resistance [ohm]
    double C = 0.0;   // series capacitance [F]
    double Rs = 0.0;  // source resistance [ohm]

    std::int32_t N = 0;   // samples per period
    std::int32_t NP = 0;  // periods displayed
    std::int32_t NI = 0;  // periods simulated
};

// Whether two circuits have the same parts and source, value for value (the counts aside).
constexpr bool SameParts(const CircuitState& a, const CircuitState& b) {
    return a.E == b.E && a.D == b.D && a.f == b.f && a.R == b.R && a.C == b.C && a.Rs == b.Rs;
}

}  // namespace vantelio
