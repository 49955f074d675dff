/*
 * Turns a finished sweep into one CSV text: the circuit and the range as "#" lines, then the
 * column names, then a row for each point. Numbers go through Append, which ignores the locale,
 * and figures through Figure, which can leave a field empty, so every row keeps its eight fields
 * whether or not its point completed.
 */
#include "core/sweep_csv.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace vantelio {
namespace {

// Passed to Figure to get an empty field: a NaN is not finite, so only the comma is written.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

template <class Number>
void Append(std::string& out, Number value) {
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

// A figure, or nothing where the point has none.
void Figure(std::string& out, double value) {
    out.push_back(',');
    if (std::isfinite(value)) {
        Append(out, value);
    }
}

template <class Number>
void Line(std::string& out, std::string_view name, Number value) {
    out.append("# ").append(name).append(" = ");
    Append(out, value);
    out.append("\r\n");
}

// A text field in double quotes, its quotes doubled (RFC 4180).
void Quoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        if (c == '"') {
            out.push_back('"');
        }
        // A line break inside the quotes would be valid CSV, but a space keeps each point on one
        // line for readers that split at line ends.
        out.push_back(c == '\n' || c == '\r' ? ' ' : c);
    }
    out.push_back('"');
}

}  // namespace

std::string SweepCsv(const CircuitState& circuit, const SweepRange& range, double percent,
                     const std::vector<SweepPoint>& points, std::string_view program, std::string_view date) {
    const SweptValueInfo& info = InfoOf(range.value);
    // Name and unit go into the header unquoted, so neither may hold a comma. A value without a
    // unit gets no brackets.
    const std::string column =
        std::string(info.name) + (*info.unit != '\0' ? " [" + std::string(info.unit) + "]" : "");
    std::string out;
    out.append("# ").append(program).append(": curva di progetto\r\n");
    out.append("# data: ").append(date).append("\r\n");
    // All circuit values are listed, the swept one too: its line shows what the circuit holds, not
    // the range.
    Line(out, "E [V]", circuit.E);
    Line(out, "f [Hz]", circuit.f);
    Line(out, "D", circuit.D);
    Line(out, "R [ohm]", circuit.R);
    Line(out, "C [F]", circuit.C);
    Line(out, "Rs [ohm]", circuit.Rs);
    Line(out, "N", circuit.N);
    Line(out, "NP", circuit.NP);
    Line(out, "NI", circuit.NI);
    out.append("# valore variato: ").append(column).append("\r\n");
    Line(out, "Da", range.from);
    Line(out, "A", range.to);
    Line(out, "Punti", range.points);
    out.append("# scala: ")
        .append(range.scale == SweepScale::Logarithmic ? "logaritmica" : "lineare")
        .append("\r\n");
    Line(out, "soglia [% di E]", percent);
    out.append(column).append(
        ",tempo di discesa [s],discesa [frazione di ton],tempo di risalita [s],risalita [frazione di toff],"
        "Max Vo [V],Min Vo [V],arresto\r\n");
    for (const SweepPoint& point : points) {
        Append(out, point.value);
        // The figures of a point that did not complete are left out even if they hold numbers.
        // With value 2 its row is 2, seven commas and the quoted reason.
        const bool done = point.completed();
        Figure(out, done ? point.fallSeconds : kNone);
        Figure(out, done ? point.fallShare : kNone);
        Figure(out, done ? point.riseSeconds : kNone);
        Figure(out, done ? point.riseShare : kNone);
        Figure(out, done ? point.maxVo : kNone);
        Figure(out, done ? point.minVo : kNone);
        out.push_back(',');
        if (!done) {
            Quoted(out, point.stop);
        }
        out.append("\r\n");
    }
    return out;
}

}  // namespace vantelio
