#include "core/text/parts_caption.h"

#include <cmath>

#include "core/text/number_text.h"

namespace vantelio {

std::string ShareText(double share, std::string_view separator) {
    return std::isfinite(share) ? FormatNumber(share * 100, NumberPattern::Fixed2, separator) + " %"
                                : std::string("non raggiunta");
}

std::vector<std::string> TolerancesCaption(const TolerancesReport& report, std::string_view separator) {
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
    if (report.draws && report.drawsAsked) {
        const MonteCarloResult& r = *report.draws;
        std::string line = "Monte Carlo di " + std::to_string(r.draws) + " circuiti (seme " +
                           std::to_string(report.drawsAsked->seed) + ")";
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
