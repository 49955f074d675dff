#pragma once

// The read-out under the cursor, without the toolkit: which trace the height points to and the
// tooltip text with the time and the voltage there.

#include <string>
#include <string_view>

#include "core/run/simulated_run.h"
#include "plot/trace_bands.h"

namespace vantelio {

struct Readout {
    Trace selected = Trace::None;  // the radio button to select
    bool hasText = false;          // false: the tooltip keeps its text
    std::string text;              // empty with hasText: no read-out can be given
};

// The trace that a movement to height y selects: the first band whose selectedFrom y reaches
// (Vi from 80, Vo from 0.1); below them the selection stays.
Trace SelectedAt(float y, Trace selected);

// For a movement to (x, y), y the single-precision height and x the position on the traces'
// axis (the single-precision x of the event, or where a zoomed view maps it): the first band whose
// selectedFrom y reaches is selected (Vi from 80, Vo from 0.1); below them the selection stays. The selected
// trace's extremum and the time axis are the run's own.
Readout ReadCursor(const SimulatedRun& run, double x, float y, Trace selected,
                   std::string_view decimalSeparator);
// Likewise in bands whose scales are shared with reference traces.
Readout ReadCursor(const SimulatedRun& run, double x, float y, Trace selected, const BandScales& scales,
                   std::string_view decimalSeparator);

}  // namespace vantelio
