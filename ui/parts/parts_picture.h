#pragma once

// "Componenti e tolleranze" as a picture for files and the clipboard, drawn from its results
// (a value), never from its widgets: the goal, the standard values' table, the E12 pair, the
// tolerances with the worst case and the Monte Carlo, and the histogram.

#include "core/parts/parts_report.h"
#include "ui/common/result_files.h"

namespace vantelio {

Picture PartsPicture(const PartsReport& report);

}  // namespace vantelio
