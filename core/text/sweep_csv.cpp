/*
 * Builds the text of a design sweep's CSV file front to back in one string, so the order of the
 * appends is the order in the file. The "#" lines come first, then the header, then the rows. The
 * dialect picks the separator here and is passed on to the number helpers, so both must be given
 * the same one for the file to read back.
 */
#include "core/text/sweep_csv.h"

#include "core/text/samples_csv.h"

#include <cmath>
#include <limits>

namespace vantelio {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// A figure, or nothing where the point has none.
void Figure(std::string& out, double value, CsvDialect dialect) {
    // The separator goes out before the test, so a NaN or infinite value still takes up its cell
    // and later columns stay under their titles.
    out.push_back(dialect == CsvDialect::Spreadsheet ? ';' : ',');
    if (std::isfinite(value)) {
        AppendCsvNumber(out, value, dialect);
    }
}

// A text field in double quotes, its quotes doubled (RFC 4180).
void Quoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        if (c == '"') {
            out.push_back('"');
        }
        // A line break in the text would split the row for readers that go line by line, so CR and
        // LF each become a space.
        out.push_back(c == '\n' || c == '\r' ? ' ' : c);
    }
    out.push_back('"');
}

}  // namespace

std::string SweepCsv(const CircuitState& circuit, const SweepRange& range, double percent,
                     const std::vector<SweepPoint>& points, std::string_view program, std::string_view date,
                     CsvDialect dialect) {
    const SweptValueInfo& info = InfoOf(range.value);
    const char separator = dialect == CsvDialect::Spreadsheet ? ';' : ',';
    // The swept value in SI units, as the samples' file gives the circuit: its field's number
    // times the field's factor (D as a fraction, N as it is).
    const std::string column = std::string(info.name) + [&] {
        // D and N reach the default and get no unit after their name.
        switch (range.value) {
            case SweptValue::C:
                return std::string(" [F]");
            case SweptValue::R:
            case SweptValue::Rs:
                return std::string(" [ohm]");
            case SweptValue::f:
                return std::string(" [Hz]");
            default:
                return std::string();
        }
    }();
    const auto si = [&info](double fieldValue) { return fieldValue * info.factor; };
    std::string out;
    out.append("# ").append(program).append(": curva di progetto\r\n");
    out.append("# data: ").append(date).append("\r\n");
    AppendCircuitValueLines(out, circuit, dialect);
    AppendCountLines(out, circuit, dialect);
    out.append("# valore variato: ").append(column).append("\r\n");
    AppendCsvLine(out, "Da", si(range.from), dialect);
    AppendCsvLine(out, "A", si(range.to), dialect);
    AppendCsvLine(out, "Punti", std::int64_t{range.points}, dialect);
    out.append("# scala: ")
        .append(range.scale == SweepScale::Logarithmic ? "logaritmica" : "lineare")
        .append("\r\n");
    AppendCsvLine(out, "soglia [% di E]", percent, dialect);
    out.append(column);
    // These seven titles must keep the order of the six Figure calls and the stop text in the row
    // loop below.
    for (const char* name : {"tempo di discesa [s]", "discesa [% di ton]", "tempo di risalita [s]",
                             "risalita [% di toff]", "Max Vo [V]", "Min Vo [V]", "arresto"}) {
        out.push_back(separator);
        out.append(name);
    }
    out.append("\r\n");
    for (const SweepPoint& point : points) {
        AppendCsvNumber(out, si(point.value), dialect);
        // A point that did not complete passes NaN for its six figures, so its row is the value,
        // six empty cells and the stop text.
        const bool done = point.completed();
        Figure(out, done ? point.fallSeconds : kNone, dialect);
        Figure(out, done ? point.fallShare * 100 : kNone, dialect);
        Figure(out, done ? point.riseSeconds : kNone, dialect);
        Figure(out, done ? point.riseShare * 100 : kNone, dialect);
        Figure(out, done ? point.maxVo : kNone, dialect);
        Figure(out, done ? point.minVo : kNone, dialect);
        out.push_back(separator);
        if (!done) {
            // Quoting keeps a separator inside the message from opening a new column; a completed
            // row ends in an empty cell instead.
            Quoted(out, point.stop);
        }
        out.append("\r\n");
    }
    return out;
}

}  // namespace vantelio
