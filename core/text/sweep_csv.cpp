#include "core/text/sweep_csv.h"

#include "core/text/samples_csv.h"

#include <cmath>
#include <limits>

namespace vantelio {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// A figure, or nothing where the point has none.
void Figure(std::string& out, double value) {
    out.push_back(',');
    if (std::isfinite(value)) {
        AppendCsvNumber(out, value);
    }
}

// A text field in double quotes, its quotes doubled (RFC 4180).
void Quoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (const char c : text) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c == '\n' || c == '\r' ? ' ' : c);
    }
    out.push_back('"');
}

}  // namespace

std::string SweepCsv(const CircuitState& circuit, const SweepRange& range, double percent,
                     const std::vector<SweepPoint>& points, std::string_view program, std::string_view date) {
    const SweptValueInfo& info = InfoOf(range.value);
    const std::string column =
        std::string(info.name) + (*info.unit != '\0' ? " [" + std::string(info.unit) + "]" : "");
    std::string out;
    out.append("# ").append(program).append(": curva di progetto\r\n");
    out.append("# data: ").append(date).append("\r\n");
    AppendCircuitValueLines(out, circuit);
    AppendCountLines(out, circuit);
    out.append("# valore variato: ").append(column).append("\r\n");
    AppendCsvLine(out, "Da", range.from);
    AppendCsvLine(out, "A", range.to);
    AppendCsvLine(out, "Punti", std::int64_t{range.points});
    out.append("# scala: ")
        .append(range.scale == SweepScale::Logarithmic ? "logaritmica" : "lineare")
        .append("\r\n");
    AppendCsvLine(out, "soglia [% di E]", percent);
    out.append(column).append(
        ",tempo di discesa [s],discesa [frazione di ton],tempo di risalita [s],risalita [frazione di toff],"
        "Max Vo [V],Min Vo [V],arresto\r\n");
    for (const SweepPoint& point : points) {
        AppendCsvNumber(out, point.value);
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
