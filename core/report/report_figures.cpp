/*
 * Turns a finished run, and separately a design target, into the Italian text a report prints. The
 * run's rows pair times measured on its samples with those of the exact solution at the same
 * level, then add the goal, the deviation and the time constant. Numbers are formatted with the
 * caller's decimal separator, and quantities are scaled to the unit named beside them just before
 * formatting.
 */
#include "core/report/report_figures.h"

#include <cmath>

#include "core/exact/exact_deviation.h"
#include "core/exact/exact_solution.h"
#include "core/measure/edge_measurement.h"
#include "core/measure/measurement_verdict.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

std::string Fixed(double value, std::string_view separator) {
    return FormatNumber(value, NumberPattern::Fixed2, separator);
}

// For quantities that may be far below 1: 0.0004 would read 0.00 with two fixed decimals.
std::string Scientific(double value, std::string_view separator) {
    return FormatNumber(value, NumberPattern::Scientific2, separator);
}

}  // namespace

// The row order here is the order of the table. goalStale alters only the goal's own text; the
// verdict is still worked out from the run.
std::vector<ReportRow> RunFigureRows(const SimulatedRun& run, double percent,
                                     const std::optional<DesignGoal>& goal, bool goalStale,
                                     std::string_view separator) {
    std::vector<ReportRow> rows;
    const EdgeTimes times = MeasureEdges(run.Vo, run.N, run.D, run.f, run.E, percent);
    const ExactSolution exact(run, run.NI);
    rows.push_back({"Soglia", Fixed(percent, separator) + " % di E"});
    rows.push_back({"Tempo di discesa misurato", EdgeTimeText(times.fall, "ton", separator)});
    // The exact time is paired with the length of its phase so that it goes through the same
    // EdgeTimeText as the measured one, and the two rows read alike.
    rows.push_back({"Tempo di discesa esatto",
                    EdgeTimeText(EdgeTimeOf(exact.fallTime(percent), exact.ton()), "ton", separator)});
    rows.push_back({"Tempo di risalita misurato", EdgeTimeText(times.rise, "toff", separator)});
    rows.push_back({"Tempo di risalita esatto",
                    EdgeTimeText(EdgeTimeOf(exact.riseTime(percent), exact.toff()), "toff", separator)});
    if (goal) {
        // The verdict rests on the measured fall, not the exact one, which is why the
        // measurement's tolerance follows it.
        const TargetVerdict verdict = JudgeFall(times.fall, *goal, percent, run);
        rows.push_back({"Obiettivo", TargetText(*goal, separator, goalStale)});
        rows.push_back({"Esito", VerdictText(verdict, *goal, separator)});
        // A verdict of OtherLevel gets no tolerance row.
        if (verdict != TargetVerdict::OtherLevel) {
            rows.push_back({"Tolleranza della misura", ToleranceText(run, separator)});
        }
    } else {
        rows.push_back({"Obiettivo", std::string(kNoGoalText)});
    }
    // A deviation already stored with the run is reused; otherwise it is computed here.
    const ExactDeviation deviation = run.exactDeviation ? *run.exactDeviation : DeviationFromExact(run);
    // The same deviation in volts and as a share of E: 0.05 V with E at 5 V is 1.00 %.
    rows.push_back({"Scarto dalla soluzione esatta",
                    Scientific(deviation.volts, separator) +
                        " V = " + Fixed(deviation.volts / run.E * 100, separator) + " % di E"});
    rows.push_back(
        {"Costante di tempo",
         "tau = (R + Rs) x C = " + FormatTwoDecimalsOrScientific(exact.tau() * 1e6, separator) + " usec"});
    // Significant digits rather than fixed decimals, so that a small ratio such as 0.0012 does not
    // read as zero.
    rows.push_back({"Dt / tau", FormatDigits(run.Dt / exact.tau(), Digits::Significant, 2, separator)});
    return rows;
}

std::vector<std::string> DesignEquationLines(const DesignTarget& target, std::string_view capacitanceText,
                                             std::string_view separator) {
    const double ton = target.D / target.f;
    // The C shown is the caller's text, not recomputed here, and must already be in nF. The units
    // agree because usec / kohm = nF: 10 % of 500 usec over 1 kohm x ln(100 / 10) gives about 21.7
    // nF.
    return {
        "Vo scende da E al L % di E in R x C x ln(100 / L); questo tempo vale la quota q di ton = D / f:",
        "C = q x ton / (R x ln(100 / L))",
        "C = " + Fixed(target.onTimeShare, separator) + " % x " + Fixed(ton * 1e6, separator) + " usec / (" +
            Scientific(target.R / 1e3, separator) + " kohm x ln(100 / " +
            Fixed(target.levelPercent, separator) + ")) = " + std::string(capacitanceText) + " nF",
    };
}

}  // namespace vantelio
