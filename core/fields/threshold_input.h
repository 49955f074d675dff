#pragma once

#include <optional>
#include <string_view>

#include "core/text/show_message.h"

namespace vantelio {

// The level p of the measurements, in percent of E, from the text of its field: checked and
// read like every field (a dot as decimal separator), accepted when 0 < p < 100. A refused text
// gets its message and gives nothing.
std::optional<double> ReadThreshold(std::string_view text, const ShowMessageFn& showMessage);

}  // namespace vantelio
