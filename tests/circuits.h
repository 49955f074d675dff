#pragma once

// Circuits shared by the tests and the benchmarks (without the test framework: the benchmark
// program uses them too).

#include <cstdint>

#include "core/measure/waveform_extrema.h"
#include "core/run/simulated_run.h"
#include "core/run/transient_simulation.h"
#include "same_bits.h"

namespace vantelio::testing {

// A circuit in SI units: E [V], D [0..1], f [Hz], R, Rs [ohm], C [F]; N samples per period,
// NI simulated and NP displayed periods.
inline SimulatedRun Circuit(double e, double d, double f, double r, double c, double rs, std::int32_t n,
                            std::int32_t ni, std::int32_t np = 10) {
    SimulatedRun s;
    s.E = e;
    s.D = d;
    s.f = f;
    s.R = r;
    s.C = c;
    s.Rs = rs;
    s.N = n;
    s.NP = np;
    s.NI = ni;
    return s;
}

// The circuit of the example data: E = 10 V, D = 50 %, f = 10 kHz, R = 10 kohm, C = 0.2171 nF
// (the design's result), Rs = 0.
inline SimulatedRun ExampleCircuit(std::int32_t n = 1000, std::int32_t np = 10, std::int32_t ni = 1000,
                                   double rs = 0) {
    return Circuit(10, 0.5, 10e3, 10e3, 0.2171e-9, rs, n, ni, np);
}

// The example simulated, with its extrema, as a completed run leaves the state for the plot.
inline SimulatedRun SimulatedExample(std::int32_t n, std::int32_t np, double rs = 0) {
    SimulatedRun s = ExampleCircuit(n, np, 1000, rs);
    SimulatePeriods(s);
    FindMaxAbsVo(s);
    FindMaxAbsVi(s);
    FindMinVo(s);
    return s;
}

}  // namespace vantelio::testing
