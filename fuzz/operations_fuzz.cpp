// Sequences of what a user does, on arbitrary field texts: the design and the verification
// checks, which store values into the shared state before they check them; simulations of up
// to a few thousand samples under small step and memory limits; and the actions on the run
// shown (drawing, zoomed drawing, read-out, measurements, caption, data file rows), which must
// read only that run's record whatever was stored or refused since. No crash, no undefined
// behaviour, only defined outcomes.
//
// Input: sixteen lines, the six design fields, the nine verification fields in their validation
// order and a line that chooses the limits; then one operation a line, its first byte the
// operation and the rest its argument:
//   D  "Calcola C" with the design texts        V  "Grafici" with the verification texts
//   S  a field's text: the next byte picks the field (of the fifteen), the rest is the text
//   R  a read-out at the position of the next two bytes; Z  a zoomed drawing between them
//   M  the measurements (the next byte is the level); E  the data file rows; C  the caption
//   K  the run shown kept as a reference (four at most); X  the references dropped
//   A  a cursor at the position of the next byte (the one after picks A or B), its panel's texts,
//      and the legend of the references against the run shown
//   W  the design curve's fields: the next bytes pick the value and the scale, then "Da", "A"
//      and "Punti" separated by ';'; an accepted range gives only values a run accepts
// Zoomed drawings draw the references under the run shown, on its time axis and shared scales.
// Without operation lines the sequence is D, V, then every action once.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/curve/design_sweep.h"
#include "core/design/capacitor_design.h"
#include "core/fields/verification_input.h"
#include "core/measure/edge_measurement.h"
#include "core/measure/sample_extrema.h"
#include "core/measure/waveform_extrema.h"
#include "core/run/run_difference.h"
#include "core/run/transient_simulation.h"
#include "core/text/messages.h"
#include "core/text/number_text.h"
#include "core/text/samples_csv.h"
#include "plot/cursor_readout.h"
#include "plot/plot_caption.h"
#include "plot/plot_drawing.h"
#include "plot/sample_cursors.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct NullCanvas : vantelio::PlotCanvas {
    vantelio::PlotGeometry plotGeometry() const override { return {997, 605}; }
    void line(float x1, float y1, float x2, float y2, vantelio::Ink) override {
        Require(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2));
        ++lines;
    }
    void column(int x, int, int, vantelio::Ink) override {
        Require(x >= 0 && x < 997);
        ++columns;
    }
    long lines = 0;
    long columns = 0;
};

constexpr std::size_t kFieldCount = vantelio::kDesignFieldCount + vantelio::kVerificationFieldCount;
constexpr std::size_t kMaxOperations = 48;

class Session {
  public:
    Session(std::vector<std::string> fields, const std::string& limits) : m_fields(std::move(fields)) {
        const auto choice = [&limits](std::size_t i) {
            return i < limits.size() ? static_cast<unsigned char>(limits[i]) : 0u;
        };
        constexpr std::uint64_t kSteps[] = {20'000, 200'000, 1'000, 65'536};
        m_options.maxSteps = kSteps[choice(0) % 4];
        m_memoryChoice = choice(1) % 4;
        m_options.steadyStateStop = choice(2) % 8 != 0;
    }

    void operate(char operation, std::string_view argument) {
        const auto byte = [&argument](std::size_t i) {
            return i < argument.size() ? static_cast<unsigned char>(argument[i]) : 0u;
        };
        switch (operation) {
            case 'D':
                design();
                break;
            case 'V':
                verify();
                break;
            case 'S':
                if (!argument.empty()) {
                    m_fields[byte(0) % kFieldCount] = std::string(argument.substr(1));
                }
                break;
            case 'R':
                readOut(static_cast<float>(byte(0)) / 2.55f, static_cast<float>(byte(1)) / 2.55f);
                break;
            case 'Z':
                drawZoomed(static_cast<double>(byte(0)) / 2.55, static_cast<double>(byte(1)) / 2.55);
                break;
            case 'M':
                measure(1 + byte(0) % 99);
                break;
            case 'E':
                exportRows();
                break;
            case 'C':
                caption();
                break;
            case 'K':
                keepReference();
                break;
            case 'X':
                m_references.clear();
                break;
            case 'A':
                cursor(static_cast<double>(byte(0)) / 2.55, byte(1) % 2 == 1);
                break;
            case 'W':
                sweepFields(argument);
                break;
            default:
                break;
        }
    }

  private:
    void design() {
        std::array<std::string_view, vantelio::kDesignFieldCount> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = m_fields[i];
        }
        int messages = 0;
        const vantelio::DesignOutcome designed =
            vantelio::DesignCapacitor(m_state, texts, ",", counter(messages));
        Require(messages == (designed.status == vantelio::DesignStatus::Done ? 0 : 1));
        if (designed.status == vantelio::DesignStatus::Done) {
            Require(std::isfinite(vantelio::ParseNumber(designed.texts.capacitance)));
            Require(vantelio::ParseNumber(designed.texts.capacitance) > 0);
        }
    }

    void verify() {
        std::array<std::string_view, vantelio::kVerificationFieldCount> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i] = m_fields[vantelio::kDesignFieldCount + i];
        }
        int messages = 0;
        const vantelio::VerificationOutcome checked = vantelio::ReadVerificationFields(
            m_state, texts, counter(messages), [](vantelio::VerificationField) {});
        Require(messages == (checked.status == vantelio::VerificationStatus::Accepted ? 0 : 1));
        if (checked.status != vantelio::VerificationStatus::Accepted) {
            return;  // the run shown stays as it was
        }
        Require(m_state.E > 0 && m_state.D > 0 && m_state.D < 1 && m_state.f > 0 && m_state.C > 0 &&
                m_state.R > 0 && m_state.Rs >= 0);
        Require(m_state.N >= 1 && m_state.NI >= 1);
        simulate();
    }

    // Up to a few thousand samples, any NI: a small step limit keeps every run short, and
    // steady-state stops, refusals before the first step and stops at the limit all occur. The
    // memory limit is the system's, or one near what the arrays need.
    void simulate() {
        const double previousDt = m_shown ? m_shown->Dt : 0;
        auto run = std::make_shared<vantelio::SimulatedRun>();
        static_cast<vantelio::CircuitState&>(*run) = m_state;
        run->N = 1 + (m_state.N - 1) % 4096;
        const std::uint64_t needed = (static_cast<std::uint64_t>(run->N) + 2) * 24;
        const std::uint64_t memory[] = {0, needed, needed - 1, 4096};
        vantelio::SimulationOptions options = m_options;
        options.memoryLimitBytes = memory[m_memoryChoice];
        const vantelio::SimulationOutcome simulated = vantelio::SimulatePeriods(*run, options);
        Require(std::int64_t{simulated.periodsRun} * run->N <= static_cast<std::int64_t>(options.maxSteps));
        if (simulated.status == vantelio::SimulationStatus::ArraysTooLarge) {
            Require(simulated.bytesNeeded > simulated.bytesAllowed && run->Vi.empty());
        }
        if (simulated.status == vantelio::SimulationStatus::WouldNotSettle) {
            Require(simulated.periodsRun == 0 &&
                    simulated.stepsRequested > static_cast<double>(options.maxSteps));
        }
        if (simulated.status != vantelio::SimulationStatus::Completed) {
            // Every stop has its message, but one the user asked for; no extrema are recorded.
            Require(!vantelio::StopMessage(simulated, vantelio::TraceStatus::Completed, ",").empty());
            Require(run->blockExtrema.empty() && run->MaxVi == 0 && run->MaxVo == 0);
            return;
        }
        Require(run->Vi.size() == static_cast<std::size_t>(run->N) + 2 && vantelio::HasBlockExtrema(*run));
        for (double v : run->Vo) {
            Require(std::isfinite(v));
        }
        // The extrema the run recorded are those of a fresh scan.
        vantelio::SimulatedRun scanned = *run;
        Require(vantelio::FindMaxAbsVo(scanned) && vantelio::FindMaxAbsVi(scanned) &&
                vantelio::FindMinVo(scanned));
        Require(scanned.MaxVi == run->MaxVi && scanned.MaxVo == run->MaxVo && scanned.MinVo == run->MinVo);
        Require(run->MinVo <= run->MaxVo);
        NullCanvas canvas;
        vantelio::DrawTicksAndZeroLines(canvas);
        const vantelio::TraceOutcome traces = vantelio::DrawTraces(canvas, *run);
        if (traces.status != vantelio::TraceStatus::Completed) {
            Require(!vantelio::StopMessage(simulated, traces.status, ",").empty());
            m_shown.reset();  // a run whose traces cannot be drawn is not shown
            return;
        }
        // Every segment only where their number stays small: NP can be as large as 2^31 - 1.
        if (std::int64_t{run->NP} * run->N <= 100000) {
            vantelio::DrawTraces(canvas, *run, vantelio::TraceMode::EverySegment);
        }
        m_shown = std::move(run);
        m_extrema.reset();
        // The cursors go to the new run's samples nearest their times, where it has them.
        for (std::optional<std::int64_t>& cursor : m_cursors) {
            if (cursor) {
                cursor = vantelio::SampleAtSeconds(*m_shown, static_cast<double>(*cursor) * previousDt);
            }
        }
    }

    // The actions read the run shown, never the state; with no run shown they do nothing.
    void readOut(float x, float y) const {
        if (!m_shown) {
            return;
        }
        const vantelio::Readout readout = vantelio::ReadCursor(*m_shown, x, y, vantelio::Trace::None, ",");
        if (readout.hasText && !readout.text.empty()) {
            Require(readout.text.rfind("t= ", 0) == 0);
        }
    }

    void drawZoomed(double a, double b) {
        if (!m_shown || m_shown->N < 2 || m_shown->NP < 1) {
            return;
        }
        if (!m_extrema) {
            m_extrema.emplace(m_shown);
        }
        const vantelio::TimeView view =
            vantelio::Selected({}, a, b, vantelio::NarrowestWidth(m_shown->N, m_shown->NP));
        NullCanvas canvas;
        // The references under the run shown: a reference is drawn, or stops at a coordinate;
        // either way the canvas saw only finite coordinates and columns within the plot.
        Require(vantelio::DrawRunWithReferences(canvas, *m_shown, view, &*m_extrema, m_references).status ==
                vantelio::TraceStatus::Completed);
    }

    void sweepFields(std::string_view argument) const {
        if (argument.size() < 2) {
            return;
        }
        const auto value = static_cast<vantelio::SweptValue>(static_cast<unsigned char>(argument[0]) % 6);
        const auto scale = static_cast<unsigned char>(argument[1]) % 2 == 1
                               ? vantelio::SweepScale::Logarithmic
                               : vantelio::SweepScale::Linear;
        std::string_view rest = argument.substr(2);
        std::array<std::string_view, 3> texts{};
        for (std::string_view& text : texts) {
            const std::size_t end = std::min(rest.find(';'), rest.size());
            text = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        int messages = 0;
        const std::optional<vantelio::SweepRange> range =
            vantelio::ReadSweepFields(value, scale, {texts[0], texts[1], texts[2]}, counter(messages));
        Require(messages == (range ? 0 : 1));
        if (!range) {
            return;
        }
        Require(range->points >= 2 && range->points <= vantelio::kMaxSweepPoints && range->from != range->to);
        for (const std::int32_t k : {0, range->points / 2, range->points - 1}) {
            const double v = vantelio::PointValue(*range, k);
            Require(std::isfinite(v));
            const vantelio::CircuitState c = vantelio::WithFieldValue(m_state, value, v);
            switch (value) {
                case vantelio::SweptValue::C:
                    Require(c.C > 0 && std::isfinite(c.C));
                    break;
                case vantelio::SweptValue::R:
                    Require(c.R > 0 && std::isfinite(c.R));
                    break;
                case vantelio::SweptValue::Rs:
                    Require(c.Rs >= 0 && std::isfinite(c.Rs));
                    break;
                case vantelio::SweptValue::f:
                    Require(c.f > 0 && std::isfinite(c.f));
                    break;
                case vantelio::SweptValue::D:
                    Require(c.D > 0 && c.D < 1);
                    break;
                case vantelio::SweptValue::N:
                    Require(c.N >= 1);
                    break;
            }
        }
    }

    void keepReference() {
        if (!m_shown) {
            return;
        }
        if (m_references.size() == static_cast<std::size_t>(vantelio::kMaxReferences)) {
            m_references.erase(m_references.begin());
        }
        m_references.push_back({m_shown, std::make_shared<const vantelio::SampleExtrema>(m_shown)});
    }

    void cursor(double x, bool b) {
        if (!m_shown || vantelio::DisplayedSamples(*m_shown) == 0) {
            return;
        }
        const std::int64_t u = vantelio::NearestSample(*m_shown, x);
        Require(u >= 1 && u <= vantelio::DisplayedSamples(*m_shown));
        m_cursors[b ? 1 : 0] = u;
        // A time the run gives a sample for takes it back to that sample.
        Require(vantelio::SampleAtSeconds(*m_shown, vantelio::SampleSeconds(*m_shown, u)).value_or(u) == u);
        const vantelio::CursorPanelTexts texts =
            vantelio::CursorTexts(*m_shown, m_cursors[0], m_cursors[1], ",");
        Require(texts.a.rfind("A: ", 0) == 0 && texts.b.rfind("B: ", 0) == 0);
        for (const vantelio::ReferenceTrace& reference : m_references) {
            Require(!vantelio::DifferenceText(*reference.run, *m_shown, ",").empty());
        }
    }

    void measure(double percent) const {
        if (!m_shown) {
            return;
        }
        const vantelio::SimulatedRun& run = *m_shown;
        const vantelio::EdgeTimes times = vantelio::MeasureEdges(run.Vo, run.N, run.D, run.f, run.E, percent);
        for (const vantelio::EdgeTime& time : {times.fall, times.rise}) {
            Require(!time.reached || (std::isfinite(time.seconds) && time.seconds >= 0));
        }
    }

    void exportRows() const {
        if (!m_shown) {
            return;
        }
        std::string rows = vantelio::CsvHead(*m_shown, "Vantelio", "oggi");
        const std::int64_t n = m_shown->N;
        vantelio::AppendCsvRows(rows, *m_shown, 1, std::min<std::int64_t>(n, 64));
        vantelio::AppendCsvRows(rows, *m_shown, std::max<std::int64_t>(1, n - 63), n);
        Require(rows.find("# N = " + std::to_string(n) + "\r\n") != std::string::npos);
    }

    void caption() const {
        if (m_shown) {
            Require(!vantelio::PlotCaption(*m_shown, ",")[1].empty());
        }
    }

    static vantelio::ShowMessageFn counter(int& messages) {
        return [&messages](std::string_view text) {
            Require(!text.empty());
            ++messages;
        };
    }

    std::vector<std::string> m_fields;
    vantelio::CircuitState m_state;
    vantelio::SimulationOptions m_options;
    unsigned m_memoryChoice = 0;
    vantelio::RunRecord m_shown;
    std::optional<vantelio::SampleExtrema> m_extrema;
    std::vector<vantelio::ReferenceTrace> m_references;
    std::array<std::optional<std::int64_t>, 2> m_cursors;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            if (lines.size() == kFieldCount + 1 + kMaxOperations) {
                break;
            }
            lines.emplace_back();
        } else {
            lines.back().push_back(static_cast<char>(data[i]));
        }
    }
    lines.resize(std::max(lines.size(), kFieldCount + 1));
    Session session(std::vector<std::string>(lines.begin(), lines.begin() + kFieldCount), lines[kFieldCount]);
    if (lines.size() == kFieldCount + 1) {
        for (const char* operation : {"D", "V", "R\x40\xf0", "R\x80\x60", "Z\x10\x30", "M\x0a", "E", "C", "K",
                                      "A\x20\x01", "Z\x10\x30"}) {
            session.operate(operation[0], std::string_view(operation).substr(1));
        }
        return 0;
    }
    for (std::size_t k = kFieldCount + 1; k < lines.size(); ++k) {
        if (!lines[k].empty()) {
            session.operate(lines[k][0], std::string_view(lines[k]).substr(1));
        }
    }
    return 0;
}
