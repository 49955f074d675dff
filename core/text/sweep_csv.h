#pragma once

// The design curve as a data file, as the samples file is written (core/text/samples_csv.h): UTF-8,
// CRLF line ends, in either dialect; "#" lines with the program, the date, the circuit swept, the
// value swept with its range and the level; then a header and one row a point: the value in SI
// units as the samples' file gives the circuit (F, ohm, Hz; D as a fraction), the fall time [s] and
// its share of ton, the rise time [s] and its share of toff (in %, as the plot shows them), Max Vo
// and Min Vo [V], and the stop message of a point whose run did not complete. Numbers in their
// shortest form that reads back to the same bits; a figure a point has not is empty.

#include <string>
#include <string_view>
#include <vector>

#include "core/curve/design_sweep.h"
#include "core/fields/circuit_state.h"
#include "core/text/samples_csv.h"

namespace vantelio {

std::string SweepCsv(const CircuitState& circuit, const SweepRange& range, double percent,
                     const std::vector<SweepPoint>& points, std::string_view program, std::string_view date,
                     CsvDialect dialect = CsvDialect::Plain);

}  // namespace vantelio
