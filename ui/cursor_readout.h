#pragma once

// The read-out under the cursor, without the toolkit: which trace the height points to and the
// tooltip text with the time and the voltage there.

#include <string>
#include <string_view>

#include "core/circuit_state.h"

namespace vantelio {

enum class Trace { None, Vi, Vo };

struct Readout {
    Trace selected = Trace::None;  // the radio button to select
    bool hasText = false;          // false: the tooltip keeps its text
    std::string text;              // empty with hasText: no read-out can be given
};

// For a movement to (x, y): y >= 80 selects Vi, 0.1 <= y < 80 Vo, below that the selection
// stays. The selected trace's extremum is computed again from the arrays.
Readout ShowCursorReadout(CircuitState& state, float x, float y, Trace selected,
                          std::string_view decimalSeparator);

}  // namespace vantelio
