#include "plot/cursor_readout.h"

#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "core/waveform_extrema.h"
#include "plot/plot_mapping.h"

namespace vantelio {

Readout ReadCursor(const CircuitState& state, double x, float y, Trace selected,
                   std::string_view decimalSeparator) {
    Readout readout;
    readout.selected = selected;
    for (const TraceBand& band : kTraceBands) {
        if (y >= band.selectedFrom) {
            readout.selected = band.trace;
            break;
        }
    }
    if (readout.selected == Trace::None) {
        return readout;
    }
    readout.hasText = true;
    const TraceBand& band = BandOf(readout.selected);
    const bool vi = readout.selected == Trace::Vi;
    const double t = TimeAtX(x, state.NP, state.f);
    // After a run that stopped before its arrays covered N samples there is nothing to read.
    // The extremum is the one the run recorded (the arrays change only in a run), found again
    // only if N has changed since.
    const std::optional<double> extremum = vi ? RecalledMaxAbsVi(state) : RecalledMaxAbsVo(state);
    if (!extremum) {
        return readout;
    }
    const double v = VoltageAtY(band, y, *extremum);
    // Without a valid frequency (a rejected f was stored) the time has no value.
    const std::string time = std::isfinite(t)
                                 ? FormatNumber(t, NumberPattern::Fixed2, decimalSeparator) + "usec"
                                 : std::string("non definito");
    readout.text = "t= " + time + " ; " + (vi ? "Vi(t) = " : "Vo(t) = ") +
                   FormatNumber(v, NumberPattern::Scientific2, decimalSeparator) + "V";
    return readout;
}

}  // namespace vantelio
