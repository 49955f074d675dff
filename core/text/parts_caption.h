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

// The standard values' rows, a line each: "E12 C = 2,20E-01 nF: discesa 10,13 % di ton, risalita
// 10,13 % di toff, obiettivo rispettato"; then the parallel pair.
std::vector<std::string> StandardValuesLines(const StandardValuesReport& report, std::string_view separator);

std::vector<std::string> TolerancesCaption(const TolerancesReport& report, std::string_view separator);

}  // namespace vantelio
