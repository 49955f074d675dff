#include "plot/plot_caption.h"

#include "core/text/number_text.h"

namespace vantelio {
namespace {

// Up to six significant digits, as short as the value allows, with the given separator.
std::string Short(double value, std::string_view separator) {
    return FormatDigits(value, Digits::Significant, 6, separator);
}

}  // namespace

std::array<std::string, 2> PlotCaption(const SimulatedRun& run, std::string_view separator) {
    const std::string gap = "   ";
    std::string values =
        "E = " + Short(run.E, separator) + " V" + gap + "f = " + Short(run.f / 1000, separator) + " kHz" +
        gap + "D = " + Short(run.D * 100, separator) + " %" + gap + "R = " + Short(run.R / 1000, separator) +
        " kohm" + gap + "C = " + Short(run.C / 1e-9, separator) + " nF" + gap +
        "Rs = " + Short(run.Rs / 1000, separator) + " kohm";
    std::string counts = "N = " + std::to_string(run.N) + gap + "NP = " + std::to_string(run.NP) + gap +
                         "NI = " + std::to_string(run.NI) + gap +
                         "Max Vo = " + FormatNumber(run.MaxVo, NumberPattern::Scientific3, separator) + " V" +
                         gap + "Min Vo = " + FormatNumber(run.MinVo, NumberPattern::Scientific3, separator) +
                         " V";
    return {values, counts};
}

}  // namespace vantelio
