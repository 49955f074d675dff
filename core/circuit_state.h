#pragma once

#include <cstdint>
#include <vector>

#include "core/trace_ranges.h"

namespace vantelio {

// The working values of the program: one instance, zero at start. Circuit values in SI units.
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

    double Dt = 0.0;  // time step [s]
    // Indices 0 to N + 1 after a simulation.
    std::vector<double> Vi;
    std::vector<double> Vc;
    std::vector<double> Vo;

    double MaxVi = 0.0;  // largest |Vi| over samples 1..N
    double MaxVo = 0.0;  // largest |Vo| over samples 1..N
    double MinVo = 0.0;  // smallest Vo over samples 1..N

    // Largest |Vi| and |Vo| and smallest Vo over samples 1..samples of the arrays as the last
    // simulation left them, recorded by it so that a read-out need not scan them at every mouse
    // move. samples is -1 while nothing is recorded.
    struct ArrayExtrema {
        std::int32_t samples = -1;
        double maxAbsVi = 0.0;
        double maxAbsVo = 0.0;
        double minVo = 0.0;
    } arrayExtrema;
    // The Vi and Vo ranges of each whole block of kExtremaBlock samples of the arrays (N / 256
    // of them), recorded by a completed simulation as it wrote them; empty otherwise. They
    // belong to the arrays of arrayExtrema.samples samples.
    std::vector<TraceRanges> blockExtrema;
};

// True when blockExtrema describe the arrays of N samples.
inline bool HasBlockExtrema(const CircuitState& state) {
    return state.N >= 1 && state.arrayExtrema.samples == state.N &&
           state.blockExtrema.size() == static_cast<std::size_t>(state.N / kExtremaBlock) &&
           state.Vi.size() >= static_cast<std::size_t>(state.N) + 1 &&
           state.Vo.size() >= static_cast<std::size_t>(state.N) + 1;
}

// The circuit values and counts of a state (E, D, f, R, C, Rs, N, NP, NI), without Dt, the
// arrays or the extrema.
inline CircuitState CircuitValuesOf(const CircuitState& state) {
    CircuitState values;
    values.E = state.E;
    values.D = state.D;
    values.f = state.f;
    values.R = state.R;
    values.C = state.C;
    values.Rs = state.Rs;
    values.N = state.N;
    values.NP = state.NP;
    values.NI = state.NI;
    return values;
}

}  // namespace vantelio
