#include "ui/verification_run.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QWindow>
#include <string>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/waveform_extrema.h"
#include "plot/plot_drawing.h"
#include "ui/busy_cursor.h"
#include "ui/decimal_separator.h"
#include "ui/form_builder.h"
#include "ui/input_blocker.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/plot_area.h"

namespace vantelio {

VerificationRun::VerificationRun(CircuitState& state, const Fields& fields) : m_state(state), m_fields(fields) {}

void VerificationRun::run() {
    const FieldTexts texts(m_fields);
    const VerificationOutcome input =
        ReadVerificationFields(m_state, texts.views(), CoreShowMessage(), [this](VerificationField field) {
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
    std::string stop;
    {
        BusyCursor busy;
        InputBlocker blocker;
        stop = simulateAndDraw(*m_window);
    }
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

void VerificationRun::showBeforeTheRun(WaveformWindow& window) {
    // A window that is open comes to the front, where it is; a new one is shown.
    window.show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {  // which cannot raise
        window.raise();
    }
    window.activateWindow();
    {
        PlotArea::Drawing drawing(*window.plotArea());
        DrawTicksAndZeroLines(drawing);
    }
    // What the run has done so far goes on screen before the simulation holds the thread: the
    // window, once the window system has mapped it (a moment under a window manager), and the
    // fields of the main window in their new colours.
    QElapsedTimer waited;
    waited.start();
    InputBlocker::processPendingEvents();
    while (window.windowHandle() != nullptr && !window.windowHandle()->isExposed() && waited.elapsed() < 500) {
        QThread::msleep(5);
        InputBlocker::processPendingEvents();
    }
    window.repaint();
    m_fields[0]->window()->repaint();
}

std::string VerificationRun::simulateAndDraw(WaveformWindow& window) {
    showBeforeTheRun(window);
    const std::string separator = DecimalSeparator();
    const SimulationOutcome simulation = SimulatePeriods(m_state, m_options);
    if (simulation.status != SimulationStatus::Completed) {
        return SimulationStopMessage(simulation, separator);
    }
    RecallMaxAbsVo(m_state);
    RecallMaxAbsVi(m_state);
    FindMinVo(m_state);
    PlotArea::Drawing drawing(*window.plotArea());
    switch (DrawTraces(drawing, m_state).status) {
        case TraceStatus::Completed:
            break;
        case TraceStatus::ZeroExtremum:
            return DrawingStopMessage(ZeroExtremumCause(m_state), separator);
        case TraceStatus::CoordinateOverflow:
            return DrawingStopMessage(DrawingStop::CoordinateOverflow, separator);
    }
    return {};
}

}  // namespace vantelio
