#include "core/exact/target_capacitance.h"

#include <cmath>
#include <limits>

#include "core/exact/exact_solution.h"
#include "core/fields/field_table.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

// How far the steady fall at capacitance c lies beyond the target time: negative before it,
// positive after it, and +infinity where the level is not reached within ton.
double Beyond(CircuitState circuit, double c, double target, double levelPercent) {
    circuit.C = c;
    const double fall = ExactSolution(circuit, 0).fallTime(levelPercent);
    return fall < 0 ? std::numeric_limits<double>::infinity() : fall - target;
}

}  // namespace

TargetCapacitance CapacitanceForTarget(const CircuitState& circuit, double onTimeShare, double levelPercent) {
    TargetCapacitance result;
    result.largestJump = circuit.R / (circuit.R + circuit.Rs) * circuit.E;
    const double level = levelPercent * circuit.E / 100;
    const double target = onTimeShare / 100 * (circuit.D / circuit.f);
    if (!(result.largestJump > level) || !(target > 0) || !std::isfinite(target)) {
        return result;
    }
    // The fall grows with C from nothing: a bracket by powers of ten from the fall's time
    // constant without the capacitor's charge, then bisection down to neighbouring doubles.
    const double first = target / ((circuit.R + circuit.Rs) * std::log(result.largestJump / level));
    double lo = first;
    double hi = first;
    for (int k = 0; k < 60 && Beyond(circuit, lo, target, levelPercent) > 0; ++k) {
        lo /= 10;
    }
    for (int k = 0; k < 60 && Beyond(circuit, hi, target, levelPercent) < 0; ++k) {
        hi *= 10;
    }
    if (!(Beyond(circuit, lo, target, levelPercent) <= 0) ||
        !(Beyond(circuit, hi, target, levelPercent) >= 0)) {
        return result;
    }
    for (int k = 0; k < 2000; ++k) {
        const double mid = lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi)) {
            break;  // neighbouring doubles
        }
        (Beyond(circuit, mid, target, levelPercent) < 0 ? lo : hi) = mid;
    }
    // The nearer of the two to the target.
    result.capacitance = std::fabs(Beyond(circuit, lo, target, levelPercent)) <=
                                 std::fabs(Beyond(circuit, hi, target, levelPercent))
                             ? lo
                             : hi;
    result.reachable = true;
    return result;
}

std::string TargetCapacitanceText(const TargetCapacitance& target, const CircuitState& circuit,
                                  double levelPercent, std::string_view decimalSeparator) {
    if (target.reachable) {
        return FormatNumber(InFieldUnit(Quantity::Capacitance, target.capacitance),
                            NumberPattern::Scientific3, decimalSeparator) +
               " nF";
    }
    return "Con Rs = " +
           FormatNumber(InFieldUnit(Quantity::SourceResistance, circuit.Rs), NumberPattern::Scientific2,
                        decimalSeparator) +
           " kohm nessun C raggiunge l'obiettivo: l'uscita salta al massimo di R / (R + Rs) x E = " +
           FormatNumber(target.largestJump, NumberPattern::Scientific2, decimalSeparator) +
           " V, non oltre il " + FormatNumber(levelPercent, NumberPattern::Fixed2, decimalSeparator) +
           " % di E.";
}

}  // namespace vantelio
