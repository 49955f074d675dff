/*
 * Formats numbers, "#" lines and sample rows for the CSV files, appending to a string that the
 * caller owns. Every number passes through Append, the one place where the decimal mark is chosen;
 * Separator makes the matching choice for the fields. A samples file is CsvHead once, followed by
 * AppendCsvRows over one or more consecutive ranges.
 */
#include "core/text/samples_csv.h"

#include <array>
#include <charconv>

namespace vantelio {
namespace {

// Used with double and std::int64_t. The longest texts are 24 and 20 characters, so 32 are enough
// and the result's error code needs no check.
template <class Number>
void Append(std::string& out, Number value, CsvDialect dialect) {
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // The swap is made in the buffer, before appending, so text already in out is untouched. 0.5
    // becomes "0,5"; integers have no dot and stay as they are.
    if (dialect == CsvDialect::Spreadsheet) {
        for (char* c = buffer.data(); c != result.ptr; ++c) {
            if (*c == '.') {
                *c = ',';
            }
        }
    }
    // to_chars writes no terminating zero, so the length has to come from result.ptr.
    out.append(buffer.data(), result.ptr);
}

template <class Number>
void NamedLine(std::string& out, std::string_view name, Number value, CsvDialect dialect) {
    out.append("# ").append(name).append(" = ");
    Append(out, value, dialect);
    out.append("\r\n");
}

char Separator(CsvDialect dialect) {
    return dialect == CsvDialect::Spreadsheet ? ';' : ',';
}

}  // namespace

void AppendCsvNumber(std::string& out, double value, CsvDialect dialect) {
    Append(out, value, dialect);
}

void AppendCsvNumber(std::string& out, std::int64_t value, CsvDialect dialect) {
    Append(out, value, dialect);
}

void AppendCsvLine(std::string& out, std::string_view name, double value, CsvDialect dialect) {
    NamedLine(out, name, value, dialect);
}

void AppendCsvLine(std::string& out, std::string_view name, std::int64_t value, CsvDialect dialect) {
    NamedLine(out, name, value, dialect);
}

void AppendCircuitValueLines(std::string& out, const CircuitState& s, CsvDialect dialect) {
    AppendCsvLine(out, "E [V]", s.E, dialect);
    AppendCsvLine(out, "f [Hz]", s.f, dialect);
    AppendCsvLine(out, "D", s.D, dialect);
    AppendCsvLine(out, "R [ohm]", s.R, dialect);
    AppendCsvLine(out, "C [F]", s.C, dialect);
    AppendCsvLine(out, "Rs [ohm]", s.Rs, dialect);
}

void AppendCountLines(std::string& out, const CircuitState& s, CsvDialect dialect) {
    // The explicit type selects the integer overload. A plain int would convert equally well to
    // double and to std::int64_t, and the call would be ambiguous.
    AppendCsvLine(out, "N", std::int64_t{s.N}, dialect);
    AppendCsvLine(out, "NP", std::int64_t{s.NP}, dialect);
    AppendCsvLine(out, "NI", std::int64_t{s.NI}, dialect);
}

std::string CsvHead(const SimulatedRun& s, std::string_view program, std::string_view date,
                    CsvDialect dialect) {
    std::string out;
    out.append("# ").append(program).append(": forme d'onda dell'ultimo periodo simulato\r\n");
    out.append("# data: ").append(date).append("\r\n");
    AppendCircuitValueLines(out, s, dialect);
    AppendCsvLine(out, "Dt [s]", s.Dt, dialect);
    AppendCountLines(out, s, dialect);
    AppendCsvLine(out, "Max Vo [V]", s.MaxVo, dialect);
    AppendCsvLine(out, "Min Vo [V]", s.MinVo, dialect);
    // Every comma in kCsvColumns is taken as a field boundary, so a column name must not contain
    // one.
    for (const char c : kCsvColumns) {
        out.push_back(c == ',' ? Separator(dialect) : c);
    }
    out.append("\r\n");
    return out;
}

// Both ends are included, and last below first appends nothing. Indices are not checked against
// the arrays, which must reach element last; j is used directly, so element 0 is not part of the
// file.
void AppendCsvRows(std::string& out, const SimulatedRun& s, std::int64_t first, std::int64_t last,
                   CsvDialect dialect) {
    const char separator = Separator(dialect);
    for (std::int64_t j = first; j <= last; ++j) {
        const auto k = static_cast<std::size_t>(j);
        Append(out, j, dialect);
        out.push_back(separator);
        // Multiplying instead of adding Dt row by row keeps rounding errors from piling up, and
        // gives a row the same time whichever range it is written in: j = 3 with Dt = 0.5 gives
        // 1.5.
        Append(out, static_cast<double>(j) * s.Dt, dialect);
        out.push_back(separator);
        Append(out, s.Vi[k], dialect);
        out.push_back(separator);
        Append(out, s.Vc[k], dialect);
        out.push_back(separator);
        Append(out, s.Vo[k], dialect);
        out.append("\r\n");
    }
}

}  // namespace vantelio
