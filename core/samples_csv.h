#pragma once

// The samples of the last simulated period as a data file that every tool reads: UTF-8,
// comma-separated (RFC 4180, CRLF line ends), a dot as decimal separator whatever the locale.
// First "#" lines with the program, the date, the circuit values in SI units, Dt, the counts
// and the extrema; then the header "j,t [s],Vi [V],Vc [V],Vo [V]"; then one row for each index
// j = 1 to N, with t = j x Dt. Every number is written in its shortest form that reads back to
// the same bits (std::to_chars).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/simulated_run.h"

namespace vantelio {

inline constexpr std::string_view kCsvColumns = "j,t [s],Vi [V],Vc [V],Vo [V]";

// The "#" lines and the header: the circuit values, Dt, N, NP, NI, Max Vo and Min Vo of the run;
// date: when the file is written.
std::string CsvHead(const SimulatedRun& run, std::string_view program, std::string_view date);

// Appends the rows of indices first to last (1 <= first <= last <= N) of the run's arrays.
void AppendCsvRows(std::string& out, const SimulatedRun& run, std::int64_t first, std::int64_t last);

}  // namespace vantelio
