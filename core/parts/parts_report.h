#pragma once

// What "Componenti e tolleranze" has computed, as a value that its files, its picture and the
// figures' caption read: the standard values around the parts of one circuit, and the
// tolerances' worst case and Monte Carlo of a circuit (the same one, unless the tolerances were
// wrong when the fields last changed). Each part carries its own circuit and goal.

#include <optional>
#include <vector>

#include "core/fields/circuit_state.h"
#include "core/parts/part_tolerances.h"
#include "core/parts/standard_values.h"

namespace vantelio {

// The goal the figures are judged by: a fall to percent of E within share of ton (a fraction);
// no share where there is no goal.
struct PartsGoal {
    double percent = 10;
    std::optional<double> share;
    // Whether a fall share meets it (never without a goal, nor where the level is not reached).
    bool met(double fallShare) const { return share && fallShare <= *share; }
};

struct StandardValueRow {
    Series series = Series::E12;
    bool capacitance = true;  // C, else R
    double value = 0;         // F or ohm
    double fall = 0;          // the exact steady fall, share of ton; NaN where never reached
    double rise = 0;          // the exact steady rise, share of toff
};

struct StandardValuesReport {
    CircuitState circuit;
    PartsGoal goal;
    std::vector<StandardValueRow> rows;
    ParallelPair pair;  // of E12 capacitors
    double pairFall = 0;
};

struct TolerancesReport {
    CircuitState circuit;
    PartsGoal goal;
    PartTolerances tolerances;
    Spread spread = Spread::Uniform;
    WorstCase worst;
    // The draws, once they have ended: what they were asked and what they gave.
    std::optional<MonteCarloInput> drawsAsked;
    std::optional<MonteCarloResult> draws;
};

struct PartsReport {
    std::optional<StandardValuesReport> values;
    std::optional<TolerancesReport> tolerances;
};

}  // namespace vantelio
