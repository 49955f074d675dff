#pragma once

// The C that meets a design's target with the generator's resistance: the capacitance for which
// the exact periodic steady state (core/exact/exact_solution.h) falls to a level in percent of E at
// exactly a share of ton, with the circuit's E, D, f, R and Rs. The design's own formula takes
// Rs = 0 and a capacitor that discharges fully within toff; this one takes neither.
//
// The steady fall is tau ln(k (E - Vc0) / level). It grows with C from nothing while the jump
// k (E - Vc0) exceeds the level; with the charge the capacitor keeps, the jump shrinks as C grows,
// and where it comes down to the level the fall comes back to nothing and then is not reached
// at all. The fall then has a largest value over all C, which may stay short of the target. The
// root named is the smallest C that meets the target, on the branch where the fall grows.

#include <optional>
#include <string>
#include <string_view>

#include "core/fields/circuit_state.h"

namespace vantelio {

struct TargetCapacitance {
    bool reachable = false;
    double capacitance = 0;  // [F], where reachable
    double largestJump = 0;  // R / (R + Rs) x E [V]: the most the output can jump at an edge
    // Where the level is reached but no C falls as late as the target: the longest steady fall
    // over all C, as a fraction of ton, and the C that gives it [F].
    double longestShare = 0;
    double longestCapacitance = 0;
};

// onTimeShare and levelPercent in percent; circuit.C is not read. Unreachable where the largest
// jump is not above the level, or where no C falls as late as the target; otherwise the smallest
// root in C, bracketed on the branch where the fall grows and bisected to neighbouring doubles,
// and named only once its exact fall meets the share to 1e-12 relative.
TargetCapacitance CapacitanceForTarget(const CircuitState& circuit, double onTimeShare, double levelPercent);

// "7,81E-02 nF", with the significant digits of every capacitance the program shows, or the
// sentence that says why no C can, and how far the best gets: "Con Rs = 50 kohm nessun C
// raggiunge l'obiettivo: ...".
// The steady fall at capacitance c as a fraction of ton, also beyond ton; negative where the
// jump does not exceed the level.
double SteadyFallShare(CircuitState circuit, double c, double levelPercent);

std::string TargetCapacitanceText(const TargetCapacitance& target, const CircuitState& circuit,
                                  double levelPercent, std::string_view decimalSeparator);

}  // namespace vantelio
