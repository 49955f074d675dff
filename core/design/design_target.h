#pragma once

// What the last "Calcola C" promised: the circuit it designed, as a verification run reads the
// texts that the design copied into the verification fields, and the fall it designed for.

#include <optional>
#include <string>
#include <string_view>

#include "core/design/capacitor_design.h"
#include "core/fields/circuit_state.h"
#include "core/measure/edge_measurement.h"

namespace vantelio {

// The goal a "Calcola C" sets: Vo falls to levelPercent of E within onTimeShare of ton. Every
// run is judged against it, whatever its circuit: the time allowed is that share of the run's
// own ton.
struct DesignGoal {
    double onTimeShare = 0;   // [%] of ton within which Vo falls...
    double levelPercent = 0;  // ...to this [%] of E
};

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

DesignGoal GoalOf(const DesignTarget& target);

// The target of a completed design: its copied texts, and the texts of the share of ton and the
// level in percent of E that it was given.
DesignTarget TargetOfDesign(const DesignTexts& texts, std::string_view onTimeShareText,
                            std::string_view levelText);

// True when a run simulated exactly the designed circuit: the same E, D, f, R and C, bit for
// bit, with an ideal generator (Rs = 0).
bool DesignedTheCircuit(const DesignTarget& target, const CircuitState& run);

// Whether a measured fall meets the goal in a circuit whose on-time is ton [s]: reached within
// the goal's share of ton, to the resolution of one sample step Dt.
bool MeetsGoal(const EdgeTime& fall, const DesignGoal& goal, double ton, double dt);
// The same in the designed circuit itself.
bool MeetsTarget(const EdgeTime& fall, const DesignTarget& target, double dt);

// "obiettivo: 10,00 % di ton", or for a goal whose share of ton or level was edited since its
// "Calcola C", "obiettivo non aggiornato: 10,00 % di ton".
std::string TargetText(const DesignGoal& goal, std::string_view decimalSeparator, bool stale = false);
// Before any "Calcola C".
inline constexpr std::string_view kNoGoalText = "nessun obiettivo: premi \"Calcola C\"";

}  // namespace vantelio
