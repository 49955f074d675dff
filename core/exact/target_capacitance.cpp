#include "core/exact/target_capacitance.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/exact/exact_solution.h"
#include "core/fields/field_table.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

// The steps of the scan up from below the root: a fourth of an octave each.
constexpr double kScanStep = 1.189207115002721;  // 2^(1/4)
constexpr int kMostScanSteps = 8000;             // from the smallest to the largest doubles

// The largest of a share over [lo, hi] where it is defined (an undefined share counts as
// none), by golden sections in the logarithm of C: it has one peak there.
std::pair<double, double> Peak(const CircuitState& circuit, double lo, double hi, double levelPercent) {
    const double r = 0.6180339887498949;
    double a = std::log(lo);
    double b = std::log(hi);
    const auto share = [&](double logC) { return SteadyFallShare(circuit, std::exp(logC), levelPercent); };
    double c = b - r * (b - a);
    double d = a + r * (b - a);
    double fc = share(c);
    double fd = share(d);
    for (int k = 0; k < 200 && b - a > 1e-15 * std::fabs(b); ++k) {
        if (fc >= fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - r * (b - a);
            fc = share(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + r * (b - a);
            fd = share(d);
        }
    }
    return fc >= fd ? std::pair{std::exp(c), fc} : std::pair{std::exp(d), fd};
}

}  // namespace

double SteadyFallShare(CircuitState circuit, double c, double levelPercent) {
    circuit.C = c;
    const ExactSolution exact(circuit, 0);
    const double fall = exact.decayTime(exact.risingEdgeJump(), levelPercent);
    return fall < 0 ? -1 : fall / exact.ton();
}

TargetCapacitance CapacitanceForTarget(const CircuitState& circuit, double onTimeShare, double levelPercent) {
    TargetCapacitance result;
    result.largestJump = circuit.R / (circuit.R + circuit.Rs) * circuit.E;
    const double level = levelPercent * circuit.E / 100;
    const double share = onTimeShare / 100;
    const double ton = circuit.D / circuit.f;
    if (!(result.largestJump > level) || !(share > 0) || !std::isfinite(share * ton)) {
        return result;
    }
    const auto fallShare = [&](double c) { return SteadyFallShare(circuit, c, levelPercent); };
    // The fall is at most tau ln(k E / level): below half the target at half the C that this
    // bound gives. From there down, by halves, to where the level is reached and the fall grows.
    double lo = share * ton / ((circuit.R + circuit.Rs) * std::log(result.largestJump / level)) / 2;
    double loShare = fallShare(lo);
    for (int k = 0; k < kMostScanSteps && lo > 0; ++k) {
        const double below = fallShare(lo / 2);
        if (loShare >= 0 && !(below >= loShare)) {
            break;  // reached here, and growing from below
        }
        lo /= 2;
        loShare = below;
    }
    lo /= 2;  // below the peak: the fall grows from here up to it
    loShare = fallShare(lo);
    if (!(lo > 0) || !std::isfinite(lo) || !(loShare >= 0) || !(loShare < share)) {
        return result;
    }
    double best = lo;
    double bestShare = loShare;
    double before = lo;  // the step before the best
    std::optional<double> hi;
    for (int k = 0; k < kMostScanSteps && !hi; ++k) {
        const double c = lo * kScanStep;
        const double s = fallShare(c);
        if (!std::isfinite(c) || !(s >= 0)) {
            break;  // beyond the C where the jump comes down to the level
        }
        if (s >= share) {
            hi = c;
        } else {
            if (s > bestShare) {
                before = lo;
                best = c;
                bestShare = s;
            } else if (s < bestShare * 0.5) {
                break;  // well past the peak, on the way back to nothing
            }
            lo = c;
        }
    }
    if (!hi) {
        // The peak may lie between the steps: found to a double's digits, it may still reach.
        const double after = best * kScanStep;
        const auto [peakC, peakShare] = Peak(circuit, before, after, levelPercent);
        if (peakShare >= share) {
            lo = before;
            hi = peakC;
        } else {
            result.longestShare = std::max(bestShare, peakShare);
            result.longestCapacitance = peakShare >= bestShare ? peakC : best;
            return result;
        }
    }
    // Bisection on the growing branch, down to neighbouring doubles.
    double high = *hi;
    for (int k = 0; k < 2000; ++k) {
        const double mid = lo + (high - lo) / 2;
        if (!(mid > lo && mid < high)) {
            break;
        }
        (fallShare(mid) < share ? lo : high) = mid;
    }
    const double loOff = fallShare(lo) - share;
    const double highOff = fallShare(high) - share;
    const double c = std::fabs(loOff) <= std::fabs(highOff) ? lo : high;
    // Named only when its exact fall meets the share.
    if (!(std::fabs((c == lo ? loOff : highOff) / share) <= 1e-12)) {
        result.longestShare = bestShare;
        result.longestCapacitance = best;
        return result;
    }
    result.capacitance = c;
    result.reachable = true;
    return result;
}

std::string TargetCapacitanceText(const TargetCapacitance& target, const CircuitState& circuit,
                                  double levelPercent, std::string_view decimalSeparator) {
    const auto nanofarads = [&](double c) {
        return FormatNumber(InFieldUnit(Quantity::Capacitance, c), NumberPattern::Scientific2,
                            decimalSeparator) +
               " nF";
    };
    if (target.reachable) {
        return nanofarads(target.capacitance);
    }
    const std::string none = "Con Rs = " +
                             FormatNumber(InFieldUnit(Quantity::SourceResistance, circuit.Rs),
                                          NumberPattern::Scientific2, decimalSeparator) +
                             " kohm nessun C raggiunge l'obiettivo: ";
    if (target.longestShare > 0) {
        return none + "la discesa al " + FormatNumber(levelPercent, NumberPattern::Fixed2, decimalSeparator) +
               " % di E dura al massimo il " +
               FormatNumber(target.longestShare * 100, NumberPattern::Fixed2, decimalSeparator) +
               " % di ton, con C = " + nanofarads(target.longestCapacitance) + ".";
    }
    return none + "l'uscita salta al massimo di R / (R + Rs) x E = " +
           FormatNumber(target.largestJump, NumberPattern::Scientific2, decimalSeparator) +
           " V, non oltre il " + FormatNumber(levelPercent, NumberPattern::Fixed2, decimalSeparator) +
           " % di E.";
}

}  // namespace vantelio
