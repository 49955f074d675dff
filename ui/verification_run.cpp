#include "ui/verification_run.h"

#include <QLabel>
#include <QLineEdit>
#include <string>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/waveform_extrema.h"
#include "plot/plot_drawing.h"
#include "ui/busy_cursor.h"
#include "ui/decimal_separator.h"
#include "ui/form_builder.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/plot_area.h"

namespace vantelio {

VerificationRun::VerificationRun(CircuitState& state, const Fields& fields) : m_state(state), m_fields(fields) {}

void VerificationRun::run() {
    std::array<std::string, kVerificationFieldCount> texts;
    std::array<std::string_view, kVerificationFieldCount> views;
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        texts[k] = m_fields[k]->text().toStdString();
        views[k] = texts[k];
    }
    const VerificationOutcome input =
        ReadVerificationFields(m_state, views, CoreShowMessage(), [this](VerificationField field) {
            SetTextColour(m_fields[static_cast<std::size_t>(field)], colours::kBlackText);
        });
    if (input.status != VerificationStatus::Accepted) {
        return;
    }

    // The window is created on first use and keeps its place and size afterwards.
    if (m_window.isNull()) {
        m_window = new WaveformWindow(m_state);
    }
    m_window->plotArea()->clear();
    BusyCursor busy;
    const std::string stop = simulateAndDraw(*m_window);
    busy.release();
    if (!stop.empty()) {
        ShowMessage(QString::fromStdString(stop));
        return;
    }

    const std::string separator = DecimalSeparator();
    m_window->maxVoBox()->setText(
        QString::fromStdString(FormatNumber(m_state.MaxVo, NumberPattern::Scientific3, separator)));
    m_window->minVoBox()->setText(
        QString::fromStdString(FormatNumber(m_state.MinVo, NumberPattern::Scientific3, separator)));
}

std::string VerificationRun::simulateAndDraw(WaveformWindow& window) {
    window.show();
    {
        PlotArea::Drawing drawing(*window.plotArea());
        DrawTicksAndZeroLines(drawing);
    }
    const std::string separator = DecimalSeparator();
    const SimulationOutcome simulation = SimulatePeriods(m_state, m_options);
    if (simulation.status != SimulationStatus::Completed) {
        return SimulationStopMessage(simulation, separator);
    }
    FindMaxAbsVo(m_state);
    FindMaxAbsVi(m_state);
    FindMinVo(m_state);
    PlotArea::Drawing drawing(*window.plotArea());
    switch (DrawTraces(drawing, m_state).status) {
        case TraceStatus::Completed:
            break;
        case TraceStatus::ZeroExtremum:
            return DrawingStopMessage(DrawingStop::ZeroExtremum, separator);
        case TraceStatus::CoordinateOverflow:
            return DrawingStopMessage(DrawingStop::CoordinateOverflow, separator);
    }
    return {};
}

}  // namespace vantelio
