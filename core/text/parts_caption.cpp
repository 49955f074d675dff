/*
 * Turns finished parts reports into Italian text lines, with shares and part values in the display
 * number format. Shares pass through ShareText, so a level that is never reached reads as words
 * instead of a number. The optional parts of a report (the goal, the parallel pair, the Monte
 * Carlo draws) decide which clauses and lines appear. Nothing is kept between calls.
 */
#include "core/text/parts_caption.h"

#include <cmath>

#include "core/fields/field_table.h"
#include "core/text/number_text.h"

namespace vantelio {

// NaN and both infinities count as "no share". The test comes before FormatNumber, which would
// otherwise write its own words for them, followed by a percent sign.
std::string ShareText(double share, std::string_view separator) {
    return std::isfinite(share) ? FormatNumber(share * 100, NumberPattern::Fixed2, separator) + " %"
                                : std::string("non raggiunta");
}

std::vector<std::string> StandardValuesLines(const StandardValuesReport& report, std::string_view separator) {
    // The report holds farads, while the label says nF: 2.2e-10 F gives "2,20E-01 nF" with a comma
    // as separator. The label is fixed text, so it must change together with the unit that
    // InFieldUnit returns.
    const auto capacitance = [separator](double farads) {
        return FormatNumber(InFieldUnit(Quantity::Capacitance, farads), NumberPattern::Scientific2,
                            separator) +
               " nF";
    };
    std::vector<std::string> lines;
    for (const StandardValueRow& row : report.rows) {
        std::string line = std::string(SeriesName(row.series)) + " " +
                           (row.capacitance ? "C = " + capacitance(row.value)
                                            : "R = " +
                                                  FormatNumber(InFieldUnit(Quantity::Resistance, row.value),
                                                               NumberPattern::Scientific2, separator) +
                                                  " kohm") +
                           ": discesa " + ShareText(row.fall, separator) + " di ton, risalita " +
                           ShareText(row.rise, separator) + " di toff";
        // Without a goal there is nothing to judge and the line ends after the rise. The verdict
        // looks at the fall alone.
        if (report.goal.share) {
            line += report.goal.met(row.fall) ? ", obiettivo rispettato" : ", obiettivo non rispettato";
        }
        lines.push_back(line);
    }
    // A sum of zero means no pair, and then the result has exactly one line per row.
    if (report.pair.sum() > 0) {
        lines.push_back("Coppia E12 in parallelo: " + capacitance(report.pair.larger) + " + " +
                        capacitance(report.pair.smaller) + " = " + capacitance(report.pair.sum()) +
                        ", discesa " + ShareText(report.pairFall, separator) + " di ton");
    }
    return lines;
}

std::vector<std::string> TolerancesCaption(const TolerancesReport& report, std::string_view separator) {
    // Takes a fraction: 0.05 gives "5,00 %". Unlike ShareText it has no wording for a missing
    // value.
    const auto percent = [separator](double fraction) {
        return FormatNumber(fraction * 100, NumberPattern::Fixed2, separator) + " %";
    };
    const PartTolerances& t = report.tolerances;
    std::vector<std::string> lines;
    lines.push_back("Tolleranze dei componenti: C \u00b1" + percent(t.c) + ", R \u00b1" + percent(t.r) +
                    ", Rs \u00b1" + percent(t.rs) +
                    (report.spread == Spread::Uniform ? " (uniformi)" : " (normali)") +
                    "; caso peggiore: discesa da " + ShareText(report.worst.fallLow, separator) + " a " +
                    ShareText(report.worst.fallHigh, separator) + " di ton");
    // Both are needed: the figures come from draws, the seed from drawsAsked. Otherwise the
    // caption is the first line alone.
    if (report.draws && report.drawsAsked) {
        const MonteCarloResult& r = *report.draws;
        std::string line = "Monte Carlo di " + std::to_string(r.draws) + " circuiti (seme " +
                           std::to_string(report.drawsAsked->seed) + ")";
        // The clauses are joined in reading order, so a stopped run with a goal reads "...,
        // fermato: il 93,00 % rispetta l'obiettivo; discesa media ...".
        if (r.cancelled) {
            line += ", fermato";
        }
        if (report.goal.share) {
            line += ": il " + ShareText(r.metShare(), separator) + " rispetta l'obiettivo";
        }
        line += "; discesa media " + ShareText(r.mean, separator) + ", 1 %: " + ShareText(r.low, separator) +
                ", 99 %: " + ShareText(r.high, separator);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace vantelio
