#pragma once

// What the last "Calcola C" promised: the circuit it designed, as a verification run reads the
// texts that the design copied into the verification fields, and the fall it designed for.

#include <optional>
#include <string>
#include <string_view>

#include "core/capacitor_design.h"
#include "core/circuit_state.h"
#include "core/edge_measurement.h"

namespace vantelio {

struct DesignTarget {
    // SI units, parsed and converted exactly as a verification run does.
    double E = 0;
    double D = 0;
    double f = 0;
    double R = 0;
    double C = 0;
    double onTimeShare = 0;   // [%] of ton within which Vo falls...
    double levelPercent = 0;  // ...to this [%] of E
};

// The target of a completed design: its copied texts, and the texts of the share of ton and the
// level in percent of E that it was given.
DesignTarget TargetOfDesign(const DesignTexts& texts, std::string_view onTimeShareText,
                            std::string_view levelText);

// True when a run simulated exactly the designed circuit: the same E, D, f, R and C, bit for
// bit, with an ideal generator (Rs = 0).
bool DesignedTheCircuit(const DesignTarget& target, const CircuitState& run);

// Whether a measured fall meets the target: reached within the designed share of ton, to the
// resolution of one sample step Dt.
bool MeetsTarget(const EdgeTime& fall, const DesignTarget& target, double dt);

// "obiettivo: 10,00 % di ton"
std::string TargetText(const DesignTarget& target, std::string_view decimalSeparator);

}  // namespace vantelio
