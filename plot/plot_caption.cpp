/*
 * Builds the two caption lines from one run: the circuit values, whose names and units come from
 * the field table, then the counts with the output extrema, with the caller's separator passed to
 * every formatted value.
 */
#include "plot/plot_caption.h"

#include "core/fields/field_table.h"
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
    std::string values;
    // The order of this list is the order of the entries in the first line.
    for (const Quantity quantity :
         {Quantity::Amplitude, Quantity::Frequency, Quantity::DutyCycle, Quantity::Resistance,
          Quantity::Capacitance, Quantity::SourceResistance}) {
        const QuantityInfo& info = InfoOf(quantity);
        // values is still empty on the first pass, so the gap stands only between entries.
        values += (values.empty() ? "" : gap) + info.name + " = " +
                  Short(FieldValueIn(run, quantity), separator) + " " + info.unit;
    }
    // The counts go through to_string, which takes no separator; only the two extrema need it.
    std::string counts = "N = " + std::to_string(run.N) + gap + "NP = " + std::to_string(run.NP) + gap +
                         "NI = " + std::to_string(run.NI) + gap +
                         "Max Vo = " + FormatNumber(run.MaxVo, NumberPattern::Scientific3, separator) + " V" +
                         gap + "Min Vo = " + FormatNumber(run.MinVo, NumberPattern::Scientific3, separator) +
                         " V";
    return {values, counts};
}

}  // namespace vantelio
