#pragma once

// The tolerances' results in two lines of the program's number format, for the figures'
// caption and the parts' picture: the tolerances and the worst case, then the Monte Carlo.

#include <string>
#include <string_view>
#include <vector>

#include "core/parts/parts_report.h"

namespace vantelio {

// A share of ton as "9,53 %" (Fixed2 with the separator), or "non raggiunta" where there is none.
std::string ShareText(double share, std::string_view separator);

std::vector<std::string> TolerancesCaption(const TolerancesReport& report, std::string_view separator);

}  // namespace vantelio
