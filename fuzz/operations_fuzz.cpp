// The design, the verification checks, a simulation of up to a few thousand samples under
// small step and memory limits, the extrema, the drawing, the read-out and the stop messages on
// arbitrary field texts: no crash, no undefined behaviour, only defined outcomes.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/capacitor_design.h"
#include "core/messages.h"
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
    // Fifteen field texts separated by newlines: the six design fields, then the nine
    // verification fields in their validation order; a sixteenth line chooses the limits.
    std::vector<std::string> fields(16);
    std::size_t k = 0;
    for (std::size_t i = 0; i < size && k < 16; ++i) {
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

    // Up to a few thousand samples, any NI: a small step limit keeps every run short, and
    // steady-state stops, refusals before the first step and stops at the limit all occur. The
    // memory limit is the system's, or one near what the arrays need.
    state.N = 1 + (state.N - 1) % 4096;
    const std::string& limits = fields[15];
    const auto choice = [&limits](std::size_t i) {
        return i < limits.size() ? static_cast<unsigned char>(limits[i]) : 0u;
    };
    vantelio::SimulationOptions options;
    constexpr std::uint64_t kSteps[] = {20'000, 200'000, 1'000, 65'536};
    options.maxSteps = kSteps[choice(0) % 4];
    const std::uint64_t needed = (static_cast<std::uint64_t>(state.N) + 2) * 24;
    const std::uint64_t memory[] = {0, needed, needed - 1, 4096};
    options.memoryLimitBytes = memory[choice(1) % 4];
    options.steadyStateStop = choice(2) % 8 != 0;
    const vantelio::SimulationOutcome simulated = vantelio::SimulatePeriods(state, options);
    Require(std::int64_t{simulated.periodsRun} * state.N <= static_cast<std::int64_t>(options.maxSteps));
    if (simulated.status != vantelio::SimulationStatus::Completed) {
        // Every stop has its message, but one the user asked for.
        Require(!vantelio::StopMessage(simulated, vantelio::TraceStatus::Completed, ",").empty());
    }
    if (simulated.status == vantelio::SimulationStatus::ArraysTooLarge) {
        Require(simulated.bytesNeeded > simulated.bytesAllowed && state.Vi.empty());
    }
    if (simulated.status == vantelio::SimulationStatus::WouldNotSettle) {
        Require(simulated.periodsRun == 0 &&
                simulated.stepsRequested > static_cast<double>(options.maxSteps));
    }
    // The extrema the run recorded are those of a fresh scan.
    if (state.arrayExtrema.samples == state.N) {
        vantelio::CircuitState scanned = state;
        Require(vantelio::FindMaxAbsVi(scanned) && vantelio::FindMaxAbsVo(scanned));
        Require(scanned.MaxVi == state.arrayExtrema.maxAbsVi && scanned.MaxVo == state.arrayExtrema.maxAbsVo);
    }
    NullCanvas canvas;
    vantelio::DrawTicksAndZeroLines(canvas);
    if (simulated.status == vantelio::SimulationStatus::Completed) {
        Require(state.Vi.size() == static_cast<std::size_t>(state.N) + 2);
        for (double v : state.Vo) {
            Require(std::isfinite(v));
        }
        Require(vantelio::FindMaxAbsVo(state) && vantelio::FindMaxAbsVi(state) && vantelio::FindMinVo(state));
        Require(state.MinVo <= state.MaxVo);
        const vantelio::TraceOutcome traces = vantelio::DrawTraces(canvas, state);
        if (traces.status == vantelio::TraceStatus::ZeroExtremum) {
            Require(!vantelio::StopMessage(simulated, traces.status, ",").empty());
        }
        // Every segment only where their number stays small: NP can be as large as 2^31 - 1.
        if (std::int64_t{state.NP} * state.N <= 100000) {
            vantelio::DrawTraces(canvas, state, vantelio::TraceMode::EverySegment);
        }
    }
    for (float y : {95.0f, 80.0f, 50.0f, 0.05f}) {
        const vantelio::Readout readout = vantelio::ReadCursor(state, 33.3f, y, vantelio::Trace::None, ",");
        if (readout.hasText && !readout.text.empty()) {
            Require(readout.text.rfind("t= ", 0) == 0);
        }
    }
    return 0;
}
