#pragma once

// The caption of a saved, copied or printed plot, so that the figure stands alone in a report:
// the circuit values in the units of the fields, the counts, Max Vo and Min Vo, numbers in the
// locale's decimal separator.

#include <array>
#include <string>
#include <string_view>

#include "core/run/simulated_run.h"

namespace vantelio {

// Two lines: "E = 10 V   f = 10 kHz   D = 50 %   R = 10 kohm   C = 0,2171 nF   Rs = 0 kohm"
// and "N = 1000   NP = 10   NI = 1000   Max Vo = 1,000E+01 V   Min Vo = -1,000E+01 V".
std::array<std::string, 2> PlotCaption(const SimulatedRun& run, std::string_view decimalSeparator);

}  // namespace vantelio
