/*
 * Writes a parts report as one CSV text in memory: two heading lines, then a section for the
 * standard values and one for the tolerances. Each section is written only when the report holds
 * it, and repeats its own circuit and goal, since the two may come from different inputs. Numbers
 * go through the helpers of samples_csv.h, and the dialect is handed to each call so that the
 * decimal mark and the field separator always agree. Shares are fractions in the report and become
 * percentages only here.
 */
#include "core/text/parts_csv.h"

#include <cmath>

namespace vantelio {
namespace {

// Must match the decimal mark that AppendCsvNumber writes for the same dialect: with decimal
// commas, a "," between fields would split 10,5 in two.
char Separator(CsvDialect dialect) {
    return dialect == CsvDialect::Spreadsheet ? ';' : ',';
}

// A share as a percentage, or nothing where there is none.
void Percent(std::string& out, double share, CsvDialect dialect) {
    // AppendCsvNumber would write a non-finite value as "inf" or "nan", so the test keeps those
    // words out of the file. The product is not rounded: a share of 0.07 comes out as
    // 7.000000000000001.
    if (std::isfinite(share)) {
        AppendCsvNumber(out, share * 100, dialect);
    }
}

// When there is no share, the line still appears with nothing after the equals sign, so the set of
// lines does not depend on the results.
void PercentLine(std::string& out, std::string_view name, double share, CsvDialect dialect) {
    out.append("# ").append(name).append(" = ");
    Percent(out, share, dialect);
    out.append("\r\n");
}

void GoalLines(std::string& out, const PartsGoal& goal, CsvDialect dialect) {
    // The level is already in percent and is written as it is, while the goal's share is a
    // fraction and goes through PercentLine. Swapping the two helpers would put a value off by a
    // factor of 100.
    AppendCsvLine(out, "livello [% di E]", goal.percent, dialect);
    if (goal.share) {
        PercentLine(out, "obiettivo [% di ton]", *goal.share, dialect);
    } else {
        out.append("# obiettivo: nessuno\r\n");
    }
}

const char* Verdict(const PartsGoal& goal, double fall) {
    // Tested first because met has an answer to give only when a goal is set. The cell is filled
    // in either case, so the column is never blank.
    if (!goal.share) {
        return "nessun obiettivo";
    }
    return goal.met(fall) ? "rispettato" : "non rispettato";
}

}  // namespace

std::string PartsCsv(const PartsReport& report, std::string_view program, std::string_view date,
                     CsvDialect dialect) {
    const char separator = Separator(dialect);
    std::string out;
    out.append("# ").append(program).append(": componenti e tolleranze (soluzione esatta)\r\n");
    out.append("# data: ").append(date).append("\r\n");
    if (const auto& values = report.values) {
        out.append("# valori normalizzati, per il circuito:\r\n");
        AppendCircuitValueLines(out, values->circuit, dialect);
        GoalLines(out, values->goal, dialect);
        // The heading has seven fields. Their order must stay that of the row lambda below, as
        // nothing else ties the names to the values.
        out.append("serie").push_back(separator);
        out.append("componente").push_back(separator);
        out.append("valore").push_back(separator);
        out.append("unità").push_back(separator);
        out.append("discesa [% di ton]").push_back(separator);
        out.append("risalita [% di toff]").push_back(separator);
        out.append("esito\r\n");
        // Writes seven fields with six separators. Separators are pushed whether or not Percent
        // wrote something, so a missing fall or rise leaves an empty cell and the verdict stays in
        // the last column.
        const auto row = [&](std::string_view series, std::string_view part, double value, double fall,
                             double rise) {
            out.append(series).push_back(separator);
            out.append(part).push_back(separator);
            AppendCsvNumber(out, value, dialect);
            out.push_back(separator);
            // The unit follows from the part's letter: "R" gives ohm and anything else F. The
            // value itself is written unconverted, unlike in the captions, which use the field
            // units.
            out.append(part == "R" ? "ohm" : "F").push_back(separator);
            Percent(out, fall, dialect);
            out.push_back(separator);
            Percent(out, rise, dialect);
            out.push_back(separator);
            out.append(Verdict(values->goal, fall)).append("\r\n");
        };
        for (const StandardValueRow& r : values->rows) {
            row(SeriesName(r.series), r.capacitance ? "C" : "R", r.value, r.fall, r.rise);
        }
        // A larger capacitance of zero marks that there is no pair, and the four lines are left
        // out together.
        if (values->pair.larger > 0) {
            AppendCsvLine(out, "coppia E12 in parallelo, C maggiore [F]", values->pair.larger, dialect);
            AppendCsvLine(out, "coppia E12 in parallelo, C minore [F]", values->pair.smaller, dialect);
            AppendCsvLine(out, "coppia E12 in parallelo, somma [F]", values->pair.sum(), dialect);
            PercentLine(out, "coppia E12 in parallelo, discesa [% di ton]", values->pairFall, dialect);
        }
    }
    if (const auto& tolerances = report.tolerances) {
        out.append("# tolleranze dei componenti, per il circuito:\r\n");
        AppendCircuitValueLines(out, tolerances->circuit, dialect);
        GoalLines(out, tolerances->goal, dialect);
        // Tolerances are fractions like the shares, so 0.05 is written as 5.
        PercentLine(out, "tolleranza di C [%]", tolerances->tolerances.c, dialect);
        PercentLine(out, "tolleranza di R [%]", tolerances->tolerances.r, dialect);
        PercentLine(out, "tolleranza di Rs [%]", tolerances->tolerances.rs, dialect);
        out.append("# distribuzione: ")
            .append(tolerances->spread == Spread::Uniform ? "uniforme" : "normale (sigma = tolleranza / 3)")
            .append("\r\n");
        const WorstCase& worst = tolerances->worst;
        PercentLine(out, "caso peggiore, discesa minima [% di ton]", worst.fallLow, dialect);
        PercentLine(out, "caso peggiore, discesa massima [% di ton]", worst.fallHigh, dialect);
        PercentLine(out, "caso peggiore, risalita minima [% di toff]", worst.riseLow, dialect);
        PercentLine(out, "caso peggiore, risalita massima [% di toff]", worst.riseHigh, dialect);
        // The draws hold the results, drawsAsked the seed, the count asked and the histogram's
        // range. The block needs all of them, so it is skipped unless both are present.
        if (tolerances->draws && tolerances->drawsAsked) {
            const MonteCarloResult& r = *tolerances->draws;
            const MonteCarloInput& asked = *tolerances->drawsAsked;
            // The counts asked and made are both written, so that a run stopped early shows how
            // many draws its figures rest on.
            AppendCsvLine(out, "Monte Carlo, estrazioni chieste", asked.draws, dialect);
            AppendCsvLine(out, "Monte Carlo, estrazioni fatte", r.draws, dialect);
            out.append("# Monte Carlo, seme = ").append(std::to_string(asked.seed)).append("\r\n");
            if (r.cancelled) {
                out.append("# Monte Carlo fermato prima della fine\r\n");
            }
            AppendCsvLine(out, "Monte Carlo, senza senso fisico (non valutate)", r.invalid, dialect);
            AppendCsvLine(out, "Monte Carlo, livello non raggiunto entro ton", r.unreached, dialect);
            // The count and the share that meet the goal mean nothing without one, so here the
            // lines are absent rather than empty.
            if (tolerances->goal.share) {
                AppendCsvLine(out, "Monte Carlo, rispettano l'obiettivo", r.met, dialect);
                PercentLine(out, "Monte Carlo, quota che rispetta l'obiettivo [%]", r.metShare(), dialect);
            }
            PercentLine(out, "Monte Carlo, discesa media [% di ton]", r.mean, dialect);
            PercentLine(out, "Monte Carlo, scarto [% di ton]", r.spread, dialect);
            PercentLine(out, "Monte Carlo, punto 1 % [% di ton]", r.low, dialect);
            PercentLine(out, "Monte Carlo, punto 99 % [% di ton]", r.high, dialect);
            AppendCsvLine(out, "Monte Carlo, sotto l'istogramma", r.underHistogram, dialect);
            AppendCsvLine(out, "Monte Carlo, sopra l'istogramma", r.overHistogram, dialect);
            out.append("da [% di ton]").push_back(separator);
            out.append("a [% di ton]").push_back(separator);
            out.append("circuiti\r\n");
            // Kept as a double so that the divisions below are not integer ones. An empty
            // histogram gives zero bins, but then the loop does not run and nothing is divided.
            const auto bins = static_cast<double>(r.histogram.size());
            const double width = asked.histogramHigh - asked.histogramLow;
            for (std::size_t k = 0; k < r.histogram.size(); ++k) {
                // Each edge is computed from its index instead of by adding a step. The upper edge
                // of one bin and the lower edge of the next are the same expression and print the
                // same digits, and the last ratio is exactly 1. With a range of 0 to 0.2 and four
                // bins, the row for k = 1 runs from 5 to 10.
                Percent(out, asked.histogramLow + width * (static_cast<double>(k) / bins), dialect);
                out.push_back(separator);
                Percent(out, asked.histogramLow + width * (static_cast<double>(k + 1) / bins), dialect);
                out.push_back(separator);
                AppendCsvNumber(out, r.histogram[k], dialect);
                out.append("\r\n");
            }
        }
    }
    return out;
}

}  // namespace vantelio
