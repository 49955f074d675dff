/*
 * Keeps what a completed design promised and judges later runs against it. TargetOfDesign reads
 * back the texts the design wrote, DesignedTheCircuit tells whether a run used that very circuit,
 * and MeetsGoal compares a measured fall with the time allowed.
 */
#include "core/design/design_target.h"

#include <bit>
#include <cstdint>

#include "core/fields/field_table.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

bool Same(double a, double b) {
    // Bits, not ==: equality here means the same input to a run, so 0.0 and -0.0 differ.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

DesignGoal GoalOf(const DesignTarget& target) {
    return {target.onTimeShare, target.levelPercent};
}

DesignTarget TargetOfDesign(const DesignTexts& texts, std::string_view onTimeShareText,
                            std::string_view levelText) {
    DesignTarget target;
    // The conversions of the verification fields.
    target.E = ValueOfNumber(Quantity::Amplitude, ParseNumber(texts.amplitude));
    target.D = ValueOfNumber(Quantity::DutyCycle, ParseNumber(texts.dutyCycle));
    target.f = ValueOfNumber(Quantity::Frequency, ParseNumber(texts.frequency));
    target.C = ValueOfNumber(Quantity::Capacitance, ParseNumber(texts.capacitance));
    target.R = ValueOfNumber(Quantity::Resistance, ParseNumber(texts.resistance));
    // The two goal numbers stay in percent, unlike the SI values above; MeetsGoal divides the
    // share by 100.
    target.onTimeShare = ParseNumber(onTimeShareText);
    target.levelPercent = ParseNumber(levelText);
    return target;
}

bool DesignedTheCircuit(const DesignTarget& target, const CircuitState& run) {
    return Same(target.E, run.E) && Same(target.D, run.D) && Same(target.f, run.f) && Same(target.R, run.R) &&
           Same(target.C, run.C) && run.Rs == 0;
}

bool MeetsGoal(const EdgeTime& fall, const DesignGoal& goal, double ton, double dt) {
    // For a share of 10 %, a ton of 5 us and a dt of 0.01 us, allowed is 0.5 us and a fall of up
    // to 0.51 us passes.
    const double allowed = (goal.onTimeShare / 100) * ton;
    return fall.reached && fall.seconds <= allowed + dt;
}

bool MeetsTarget(const EdgeTime& fall, const DesignTarget& target, double dt) {
    return MeetsGoal(fall, GoalOf(target), target.D / target.f, dt);
}

std::string TargetText(const DesignGoal& goal, std::string_view decimalSeparator, bool stale) {
    return std::string(stale ? "obiettivo non aggiornato: " : "obiettivo: ") +
           FormatNumber(goal.onTimeShare, NumberPattern::Fixed2, decimalSeparator) + " % di ton";
}

}  // namespace vantelio
