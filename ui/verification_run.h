#pragma once

// "Grafici": reads and checks the nine verification fields (core verification_input.h), opens
// the waveform window or reuses the open one, draws the tick marks and zero lines, simulates
// (core transient_simulation.h), draws the traces (plot/plot_drawing.h) and writes "Max Vo"
// and "Min Vo". A run that stops shows core's message for it.

#include <QPointer>
#include <array>
#include <cstdint>

#include "core/circuit_state.h"
#include "core/transient_simulation.h"
#include "core/verification_input.h"
#include "ui/waveform_window.h"

class QLineEdit;

namespace vantelio {

class VerificationRun {
  public:
    // The nine text boxes, in VerificationField order.
    using Fields = std::array<QLineEdit*, kVerificationFieldCount>;

    VerificationRun(CircuitState& state, const Fields& fields);

    void run();

    // The waveform window of the last run, while it is open.
    WaveformWindow* waveformWindow() const { return m_window; }

    // The most steps a run may take, and the most memory its arrays may take (0: what the
    // system has available).
    void setMaxSteps(std::uint64_t steps) { m_options.maxSteps = steps; }
    void setMaxArrayBytes(std::uint64_t bytes) { m_options.memoryLimitBytes = bytes; }

  private:
    // Brings the window to the front with its tick marks and zero lines, and paints both windows.
    void showBeforeTheRun(WaveformWindow& window);
    // Simulates and draws; returns the message of a stop, empty when the plot is complete.
    std::string simulateAndDraw(WaveformWindow& window);

    CircuitState& m_state;
    Fields m_fields;
    SimulationOptions m_options;
    QPointer<WaveformWindow> m_window;
};

}  // namespace vantelio
