// The design, the verification checks, a small simulation, the extrema, the drawing and the
// read-out on arbitrary field texts: no crash, no undefined behaviour, only defined outcomes.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/capacitor_design.h"
#include "core/number_text.h"
#include "core/transient_simulation.h"
#include "core/verification_input.h"
#include "core/waveform_extrema.h"
#include "plot/cursor_readout.h"
#include "plot/plot_drawing.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fifteen field texts separated by newlines: Text1..Text6, then the nine verification
    // fields in their validation order.
    std::vector<std::string> fields(15);
    std::size_t k = 0;
    for (std::size_t i = 0; i < size && k < 15; ++i) {
        if (data[i] == '\n') {
            ++k;
        } else {
            fields[k].push_back(static_cast<char>(data[i]));
        }
    }
    vantelio::CircuitState state;
    int messages = 0;
    const vantelio::ShowMessageFn show = [&](std::string_view text) {
        Require(!text.empty());
        ++messages;
    };

    std::array<std::string_view, vantelio::kDesignFieldCount> design;
    for (std::size_t i = 0; i < design.size(); ++i) {
        design[i] = fields[i];
    }
    const vantelio::DesignOutcome designed = vantelio::DesignCapacitor(state, design, ",", show);
    Require(messages == (designed.status == vantelio::DesignStatus::Done ? 0 : 1));
    if (designed.status == vantelio::DesignStatus::Done) {
        Require(std::isfinite(vantelio::ParseNumber(designed.texts.capacitance)));
        Require(vantelio::ParseNumber(designed.texts.capacitance) > 0);
    }

    messages = 0;
    std::array<std::string_view, vantelio::kVerificationFieldCount> verification;
    for (std::size_t i = 0; i < verification.size(); ++i) {
        verification[i] = fields[6 + i];
    }
    const vantelio::VerificationOutcome checked =
        vantelio::ReadVerificationFields(state, verification, show, [](vantelio::VerificationField) {});
    Require(messages == (checked.status == vantelio::VerificationStatus::Accepted ? 0 : 1));
    if (checked.status != vantelio::VerificationStatus::Accepted) {
        return 0;
    }
    Require(state.E > 0 && state.D > 0 && state.D < 1 && state.f > 0 && state.C > 0 && state.R > 0 &&
            state.Rs >= 0);
    Require(state.N >= 1 && state.NI >= 1);

    // A small simulation.
    state.N = 1 + (state.N - 1) % 64;
    state.NI = 1 + (state.NI - 1) % 16;
    const vantelio::SimulationOutcome simulated = vantelio::SimulatePeriods(state);
    NullCanvas canvas;
    vantelio::DrawTicksAndZeroLines(canvas);
    if (simulated.status == vantelio::SimulationStatus::Completed) {
        Require(state.Vi.size() == static_cast<std::size_t>(state.N) + 2);
        for (double v : state.Vo) {
            Require(std::isfinite(v));
        }
        Require(vantelio::FindMaxAbsVo(state) && vantelio::FindMaxAbsVi(state) && vantelio::FindMinVo(state));
        Require(state.MinVo <= state.MaxVo);
        vantelio::DrawTraces(canvas, state);
        // Every segment only where their number stays small: NP can be as large as 2^31 - 1.
        if (std::int64_t{state.NP} * state.N <= 100000) {
            vantelio::DrawTraces(canvas, state, vantelio::TraceMode::EverySegment);
        }
    }
    for (float y : {95.0f, 80.0f, 50.0f, 0.05f}) {
        const vantelio::Readout readout =
            vantelio::ReadCursor(state, 33.3f, y, vantelio::Trace::None, ",");
        if (readout.hasText && !readout.text.empty()) {
            Require(readout.text.rfind("t= ", 0) == 0);
        }
    }
    return 0;
}
