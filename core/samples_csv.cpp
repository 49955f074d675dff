/*
 * Writes a run's samples as CSV text in two steps: CsvHead returns the opening lines and the
 * column names, then AppendCsvRows adds rows for any slice of indices, so a long run can be
 * written in pieces. Both must be given the same dialect, which sets the decimal sign and the
 * separator together.
 */
#include "core/samples_csv.h"

#include <array>
#include <charconv>

namespace vantelio {
namespace {

// The shortest form of a double takes at most 24 characters and a 64-bit integer 20, so the buffer
// does not run out.
template <class Number>
void Append(std::string& out, Number value, CsvDialect dialect) {
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (dialect == CsvDialect::Spreadsheet) {
        for (char* c = buffer.data(); c != result.ptr; ++c) {
            if (*c == '.') {
                *c = ',';
            }
        }
    }
    out.append(buffer.data(), result.ptr);
}

// The spreadsheet dialect writes 0.5 as 0,5, so a comma can no longer part the fields.
char Separator(CsvDialect dialect) {
    return dialect == CsvDialect::Spreadsheet ? ';' : ',';
}

template <class Number>
void Line(std::string& out, std::string_view name, Number value, CsvDialect dialect) {
    out.append("# ").append(name).append(" = ");
    Append(out, value, dialect);
    out.append("\r\n");
}

}  // namespace

std::string CsvHead(const SimulatedRun& s, std::string_view program, std::string_view date,
                    CsvDialect dialect) {
    std::string out;
    out.append("# ").append(program).append(": forme d'onda dell'ultimo periodo simulato\r\n");
    out.append("# data: ").append(date).append("\r\n");
    Line(out, "E [V]", s.E, dialect);
    Line(out, "f [Hz]", s.f, dialect);
    Line(out, "D", s.D, dialect);
    Line(out, "R [ohm]", s.R, dialect);
    Line(out, "C [F]", s.C, dialect);
    Line(out, "Rs [ohm]", s.Rs, dialect);
    Line(out, "Dt [s]", s.Dt, dialect);
    Line(out, "N", s.N, dialect);
    Line(out, "NP", s.NP, dialect);
    Line(out, "NI", s.NI, dialect);
    Line(out, "Max Vo [V]", s.MaxVo, dialect);
    Line(out, "Min Vo [V]", s.MinVo, dialect);
    // No column name holds a comma of its own, so each comma found here is a separator.
    for (const char c : kCsvColumns) {
        out.push_back(c == ',' ? Separator(dialect) : c);
    }
    out.append("\r\n");
    return out;
}

void AppendCsvRows(std::string& out, const SimulatedRun& s, std::int64_t first, std::int64_t last,
                   CsvDialect dialect) {
    const char separator = Separator(dialect);
    for (std::int64_t j = first; j <= last; ++j) {
        const auto k = static_cast<std::size_t>(j);
        Append(out, j, dialect);
        out.push_back(separator);
        // The time is a product, not a running sum: rounding does not build up, and a row reads
        // the same whichever slice it is written in.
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
