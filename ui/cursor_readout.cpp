#include "ui/cursor_readout.h"

#include <cmath>

#include "core/number_text.h"
#include "core/waveform_extrema.h"
#include "ui/plot_mapping.h"

namespace vantelio {

Readout ShowCursorReadout(CircuitState& state, float x, float y, Trace selected, std::string_view separator) {
    Readout readout;
    readout.selected = selected;
    if (y >= 80.0f) {
        readout.selected = Trace::Vi;
    } else if (y >= 0.1f) {
        readout.selected = Trace::Vo;
    }
    if (readout.selected == Trace::None) {
        return readout;
    }
    readout.hasText = true;
    const bool vi = readout.selected == Trace::Vi;
    const double t = TimeAtX(x, state.NP, state.f);
    // After a run that stopped before its arrays covered N samples there is nothing to read.
    if (!(vi ? FindMaxAbsVi(state) : FindMaxAbsVo(state))) {
        return readout;
    }
    const double v = vi ? ViAtY(y, state.MaxVi) : VoAtY(y, state.MaxVo);
    // Without a valid frequency (a rejected f was stored) the time has no value.
    const std::string time = std::isfinite(t) ? FormatNumber(t, NumberPattern::Fixed2, separator) + "usec"
                                              : std::string("non definito");
    readout.text = "t= " + time + " ; " + (vi ? "Vi(t) = " : "Vo(t) = ") +
                   FormatNumber(v, NumberPattern::Scientific2, separator) + "V";
    return readout;
}

}  // namespace vantelio
