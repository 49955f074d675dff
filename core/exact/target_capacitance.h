#pragma once

// The C that meets a design's target with the generator's resistance: the capacitance for which
// the exact periodic steady state (core/exact/exact_solution.h) falls to a level in percent of E at
// exactly a share of ton, with the circuit's E, D, f, R and Rs. The design's own formula takes
// Rs = 0 and a capacitor that discharges fully within toff; this one takes neither.

#include <optional>
#include <string>
#include <string_view>

#include "core/fields/circuit_state.h"

namespace vantelio {

struct TargetCapacitance {
    bool reachable = false;
    double capacitance = 0;  // [F], where reachable
    double largestJump = 0;  // R / (R + Rs) x E [V]: the most the output can jump at an edge
};

// onTimeShare and levelPercent in percent; circuit.C is not read. Unreachable where the largest
// jump is not above the level; otherwise the root in C, to the last bit a double has.
TargetCapacitance CapacitanceForTarget(const CircuitState& circuit, double onTimeShare, double levelPercent);

// "7,805E-02 nF", as the verification field C writes it, or the sentence that says why no C
// can: "Con Rs = 50 kohm nessun C raggiunge l'obiettivo: ...".
std::string TargetCapacitanceText(const TargetCapacitance& target, const CircuitState& circuit,
                                  double levelPercent, std::string_view decimalSeparator);

}  // namespace vantelio
