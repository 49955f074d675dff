#include "ui/verification_run.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <string>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/verification_input.h"
#include "core/waveform_extrema.h"
#include "ui/decimal_separator.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/message_box.h"
#include "ui/plot_area.h"
#include "ui/waveform_window.h"

namespace vantelio {
namespace {

// The names of the verification fields, in VerificationField order.
constexpr const char* kFieldNames[kVerificationFieldCount] = {"Text7",  "Text8",  "Text12", "Text9", "Text11",
                                                              "Text10", "Text13", "Text14", "Text15"};

// The busy cursor while a run holds the interface; restored however the run ends.
class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { release(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    void release() {
        if (m_active) {
            m_active = false;
            QApplication::restoreOverrideCursor();
        }
    }

  private:
    bool m_active = true;
};

std::uint64_t& MaxSteps() {
    static std::uint64_t steps = kDefaultMaxSteps;
    return steps;
}

std::uint64_t& MaxArrayBytes() {
    static std::uint64_t bytes = 0;
    return bytes;
}

}  // namespace

void SetMaxSimulationSteps(std::uint64_t steps) {
    MaxSteps() = steps;
}

void SetMaxArrayBytes(std::uint64_t bytes) {
    MaxArrayBytes() = bytes;
}

PlotOutcome PlotWaveforms(WaveformWindow& window, CircuitState& state, TraceMode mode) {
    window.show();
    PlotOutcome outcome;
    {
        PlotArea::Drawing drawing(*window.plotArea());
        DrawTicksAndZeroLines(drawing);
    }
    SimulationOptions options;
    options.maxSteps = MaxSteps();
    options.memoryLimitBytes = MaxArrayBytes();
    outcome.simulation = SimulatePeriods(state, options);
    if (outcome.simulation.status != SimulationStatus::Completed) {
        outcome.status = PlotStatus::SimulationStopped;
        return outcome;
    }
    FindMaxAbsVo(state);
    FindMaxAbsVi(state);
    FindMinVo(state);
    PlotArea::Drawing drawing(*window.plotArea());
    const TraceOutcome traces = DrawTraces(drawing, state, mode);
    outcome.usedColumns = traces.usedColumns;
    switch (traces.status) {
        case TraceStatus::Completed:
            break;
        case TraceStatus::ZeroExtremum:
            outcome.status = PlotStatus::ZeroExtremum;
            break;
        case TraceStatus::CoordinateOverflow:
            outcome.status = PlotStatus::CoordinateOverflow;
            break;
    }
    return outcome;
}

QString StopMessage(const PlotOutcome& outcome, const CircuitState&) {
    const std::string separator = DecimalSeparator();
    switch (outcome.status) {
        case PlotStatus::Completed:
            return {};
        case PlotStatus::ZeroExtremum:
            return QString::fromStdString(DrawingStopMessage(DrawingStop::ZeroExtremum, separator));
        case PlotStatus::CoordinateOverflow:
            return QString::fromStdString(DrawingStopMessage(DrawingStop::CoordinateOverflow, separator));
        case PlotStatus::SimulationStopped:
            break;
    }
    return QString::fromStdString(SimulationStopMessage(outcome.simulation, separator));
}

void RunVerification(MainWindow& form1, CircuitState& state, QPointer<WaveformWindow>& form2) {
    // Stages 1 to 3: the fields, their checks and the counts.
    std::array<std::string, kVerificationFieldCount> texts;
    std::array<std::string_view, kVerificationFieldCount> views;
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        texts[k] = form1.textBox(kFieldNames[k])->text().toStdString();
        views[k] = texts[k];
    }
    const VerificationOutcome input =
        ReadVerificationFields(state, views, CoreShowMessage(), [&form1](VerificationField field) {
            SetTextColour(form1.textBox(kFieldNames[static_cast<std::size_t>(field)]), colours::kBlackText);
        });
    if (input.status != VerificationStatus::Accepted) {
        return;
    }

    // Stage 4: the window, created on use, on a cleared plot area.
    if (form2.isNull()) {
        form2 = new WaveformWindow(state);
    }
    form2->plotArea()->clear();
    BusyCursor busy;
    const PlotOutcome outcome = PlotWaveforms(*form2, state);
    busy.release();
    if (outcome.status != PlotStatus::Completed) {
        ShowMessage(StopMessage(outcome, state));
        return;
    }

    // Stage 5: the results, in the user's decimal separator.
    const std::string separator = DecimalSeparator();
    form2->label("Label2")->setText(
        QString::fromStdString(FormatNumber(state.MaxVo, NumberPattern::Scientific3, separator)));
    form2->label("Label3")->setText(
        QString::fromStdString(FormatNumber(state.MinVo, NumberPattern::Scientific3, separator)));
}

}  // namespace vantelio
