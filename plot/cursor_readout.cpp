/*
 * Converts a cursor position into a trace selection and a tooltip text. SelectedAt settles the
 * trace first, since the voltage depends on that trace's band and scale; the time depends on the
 * run alone.
 */
#include "plot/cursor_readout.h"

#include <cmath>

#include "core/text/number_text.h"
#include "plot/plot_mapping.h"

namespace vantelio {

Trace SelectedAt(float y, Trace selected) {
    for (const TraceBand& band : kTraceBands) {
        // The first match wins, so the order of kTraceBands matters: a height of 90 reaches both
        // thresholds, 80 and 0.1, and must meet Vi's first.
        if (y >= band.selectedFrom) {
            return band.trace;
        }
    }
    return selected;
}

Readout ReadCursor(const SimulatedRun& run, double x, float y, Trace selected,
                   std::string_view decimalSeparator) {
    return ReadCursor(run, x, y, selected, OwnScales(run), decimalSeparator);
}

Readout ReadCursor(const SimulatedRun& run, double x, float y, Trace selected, const BandScales& scales,
                   std::string_view decimalSeparator) {
    Readout readout;
    readout.selected = SelectedAt(y, selected);
    if (readout.selected == Trace::None) {
        return readout;
    }
    readout.hasText = true;
    const TraceBand& band = BandOf(readout.selected);
    const double t = TimeAtX(x, run.NP, run.f);
    // The band is the selected trace's, even where y lies below both thresholds and the earlier
    // selection was kept.
    const double v = VoltageAtY(band, y, scales[BandIndex(band.trace)]);
    // Without a time that a double holds (an extremely small f) the time has no value.
    const std::string time = std::isfinite(t)
                                 ? FormatNumber(t, NumberPattern::Fixed2, decimalSeparator) + "usec"
                                 : std::string("non definito");
    readout.text = "t= " + time + " ; " + band.name +
                   "(t) = " + FormatNumber(v, NumberPattern::Scientific2, decimalSeparator) + "V";
    return readout;
}

}  // namespace vantelio
