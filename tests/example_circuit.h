#pragma once

// The circuit of the example data, for tests and benchmarks: E = 10 V, D = 50 %, f = 10 kHz,
// R = 10 kohm, C = 0.2171 nF (the design's result), Rs = 0.

#include <cstdint>

#include "core/circuit_state.h"
#include "core/transient_simulation.h"
#include "core/waveform_extrema.h"

namespace vantelio::testing {

inline CircuitState ExampleCircuit(std::int32_t n = 1000, std::int32_t np = 10, std::int32_t ni = 1000,
                                   double rs = 0) {
    CircuitState s;
    s.E = 10;
    s.D = 0.5;
    s.f = 10e3;
    s.R = 10e3;
    s.C = 0.2171e-9;
    s.Rs = rs;
    s.N = n;
    s.NP = np;
    s.NI = ni;
    return s;
}

// The example simulated, with its extrema, as a completed run leaves the state for the plot.
inline CircuitState SimulatedExample(std::int32_t n, std::int32_t np, double rs = 0) {
    CircuitState s = ExampleCircuit(n, np, 1000, rs);
    SimulatePeriods(s);
    FindMaxAbsVo(s);
    FindMaxAbsVi(s);
    FindMinVo(s);
    return s;
}

}  // namespace vantelio::testing
