#include "core/samples_csv.h"

#include <array>
#include <charconv>

namespace vantelio {
namespace {

template <class Number>
void Append(std::string& out, Number value) {
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

template <class Number>
void Line(std::string& out, std::string_view name, Number value) {
    out.append("# ").append(name).append(" = ");
    Append(out, value);
    out.append("\r\n");
}

}  // namespace

std::string CsvHead(const SimulatedRun& s, std::string_view program, std::string_view date) {
    std::string out;
    out.append("# ").append(program).append(": forme d'onda dell'ultimo periodo simulato\r\n");
    out.append("# data: ").append(date).append("\r\n");
    Line(out, "E [V]", s.E);
    Line(out, "f [Hz]", s.f);
    Line(out, "D", s.D);
    Line(out, "R [ohm]", s.R);
    Line(out, "C [F]", s.C);
    Line(out, "Rs [ohm]", s.Rs);
    Line(out, "Dt [s]", s.Dt);
    Line(out, "N", s.N);
    Line(out, "NP", s.NP);
    Line(out, "NI", s.NI);
    Line(out, "Max Vo [V]", s.MaxVo);
    Line(out, "Min Vo [V]", s.MinVo);
    out.append(kCsvColumns).append("\r\n");
    return out;
}

void AppendCsvRows(std::string& out, const SimulatedRun& s, std::int64_t first, std::int64_t last) {
    for (std::int64_t j = first; j <= last; ++j) {
        const auto k = static_cast<std::size_t>(j);
        Append(out, j);
        out.push_back(',');
        Append(out, static_cast<double>(j) * s.Dt);
        out.push_back(',');
        Append(out, s.Vi[k]);
        out.push_back(',');
        Append(out, s.Vc[k]);
        out.push_back(',');
        Append(out, s.Vo[k]);
        out.append("\r\n");
    }
}

}  // namespace vantelio
