#pragma once

// The samples of the last simulated period as a data file that every tool reads: UTF-8, CRLF
// line ends (RFC 4180). First "#" lines with the program, the date, the circuit values in SI
// units, Dt, the counts and the extrema; then the header "j,t [s],Vi [V],Vc [V],Vo [V]"; then
// one row for each index j = 1 to N, with t = j x Dt. Every number is written in its shortest
// form that reads back to the same bits (std::to_chars).
//
// Two dialects: comma-separated with a dot as decimal separator whatever the locale, for every
// tool; and semicolon-separated with a decimal comma, which spreadsheets in Italian (and other
// comma-decimal) locales open as numbers.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/fields/circuit_state.h"
#include "core/run/simulated_run.h"

namespace vantelio {

enum class CsvDialect {
    Plain,        // "," between fields, "." in numbers
    Spreadsheet,  // ";" between fields, "," in numbers
};

inline constexpr std::string_view kCsvColumns = "j,t [s],Vi [V],Vc [V],Vo [V]";

// What both data files write: a number in its shortest form that reads back to the same bits,
// a "# name = value" line, and the lines of a circuit's values in SI units (E, f, D, R, C, Rs)
// and of its counts (N, NP, NI).
void AppendCsvNumber(std::string& out, double value, CsvDialect dialect = CsvDialect::Plain);
void AppendCsvNumber(std::string& out, std::int64_t value, CsvDialect dialect = CsvDialect::Plain);
void AppendCsvLine(std::string& out, std::string_view name, double value,
                   CsvDialect dialect = CsvDialect::Plain);
void AppendCsvLine(std::string& out, std::string_view name, std::int64_t value,
                   CsvDialect dialect = CsvDialect::Plain);
void AppendCircuitValueLines(std::string& out, const CircuitState& circuit,
                             CsvDialect dialect = CsvDialect::Plain);
void AppendCountLines(std::string& out, const CircuitState& circuit, CsvDialect dialect = CsvDialect::Plain);

// The "#" lines and the header: the circuit values, Dt, N, NP, NI, Max Vo and Min Vo of the run;
// date: when the file is written.
std::string CsvHead(const SimulatedRun& run, std::string_view program, std::string_view date,
                    CsvDialect dialect = CsvDialect::Plain);

// Appends the rows of indices first to last (1 <= first <= last <= N) of the run's arrays.
void AppendCsvRows(std::string& out, const SimulatedRun& run, std::int64_t first, std::int64_t last,
                   CsvDialect dialect = CsvDialect::Plain);

}  // namespace vantelio
