/*
 * Builds a fresh list of labelled circuits on each call, so a test can append to its copy or alter
 * it freely. Tests loop over the entries, run each one and compare the results; one also expects
 * at least eight entries to stop early.
 */
#pragma once

#include <vector>

#include "circuits.h"

namespace vantelio::testing {

// Circuits for the comparisons with the reference and for the steady-state stop.
struct Named {
    const char* name;
    // Tests run a copy, since a run writes its results into the object it is given.
    SimulatedRun circuit;
};

inline std::vector<Named> CircuitTable() {
    // Arguments are E, D, f, R, C, Rs, N, NI. Step ratio 2 is (1 / 1e4) / 10 = 1e-5 over 1 x 5e-6;
    // halfway means N x D ends in .5, as 1001 x 0.5 = 500.5.
    return {
        {"worked example", Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 1000, 1000)},
        {"example circuit", Circuit(10, 0.5, 10e3, 10e3, 0.2171e-9, 0, 1000, 1000)},
        {"with Rs", Circuit(10, 0.3, 10e3, 1e3, 1e-9, 2e3, 997, 400)},
        {"slow decay, never settles", Circuit(10, 0.5, 10e3, 1e6, 1e-6, 0, 100, 300)},
        {"step ratio 1.5", Circuit(10, 0.5, 10e3, 1e3, 1e-8 / 1.5, 0, 10, 500)},
        {"step ratio 2", Circuit(1, 0.5, 1e4, 1, 5e-6, 0, 10, 500)},
        {"step ratio 2.5, until overflow", Circuit(10, 0.5, 1e4, 1, 4e-6, 0, 10, 5000)},
        {"step ratio 5, until overflow", Circuit(10, 0.5, 10e3, 10e3, 0.2e-9, 0, 10, 1000)},
        {"halfway, m even", Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 1001, 300)},
        {"halfway, m odd", Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 3, 300)},
        {"halfway, N = 7", Circuit(10, 0.5, 10e3, 1e3, 1e-7, 0, 7, 300)},
        {"OnCount = 0", Circuit(10, 0.05, 10e3, 1e3, 1e-9, 0, 10, 50)},
        {"OnCount = 1", Circuit(10, 0.1, 10e3, 1e3, 1e-9, 0, 10, 50)},
        {"OnCount = N", Circuit(10, 0.99, 10e3, 1e3, 1e-9, 0, 10, 300)},
        {"N = 1, D > 0.5", Circuit(10, 0.7, 10e3, 1e3, 1e-9, 0, 1, 300)},
        {"N = 1, D < 0.5", Circuit(10, 0.3, 10e3, 1e3, 1e-9, 0, 1, 300)},
        {"subnormal voltages", Circuit(1e-300, 0.5, 10e3, 1e3, 1e-9, 0, 50, 200)},
        {"huge amplitude", Circuit(1e300, 0.5, 10e3, 1e3, 1e-9, 0, 50, 200)},
        {"NI = 0", Circuit(10, 0.5, 10e3, 1e3, 1e-9, 0, 20, 0)},
    };
}

}  // namespace vantelio::testing
