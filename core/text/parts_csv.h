#pragma once

// The results of "Componenti e tolleranze" as a data file, as the samples file is written
// (core/text/samples_csv.h): UTF-8, CRLF line ends, in either dialect. "#" lines with the
// program, the date, the circuit of the standard values and the goal; a table of the standard
// values (series, part, value in F or ohm, exact fall in % of ton, rise in % of toff, verdict);
// then the tolerances' circuit, the tolerances, the worst case and the Monte Carlo's figures in
// "#" lines, and a table of the histogram's bins (from, to in % of ton, circuits). Shares in %,
// as the window shows them; a figure that does not exist (a level never reached) is empty.

#include <string>
#include <string_view>

#include "core/parts/parts_report.h"
#include "core/text/samples_csv.h"

namespace vantelio {

std::string PartsCsv(const PartsReport& report, std::string_view program, std::string_view date,
                     CsvDialect dialect = CsvDialect::Plain);

}  // namespace vantelio
