#pragma once

// Form2, "Forme d'onda reali": created by a verification run, destroyed when the user closes
// it. Mouse movements over its plot area -> onCursorMoved() -> cursor_readout.h
// ReadCursor -> radio buttons and the plot's tooltip.

#include <QWidget>
#include <span>

#include "core/circuit_state.h"
#include "plot/cursor_readout.h"
#include "ui/form_builder.h"

class QLabel;
class QRadioButton;

namespace vantelio {

class PlotArea;

std::span<const ControlLayout> WaveformWindowControls();

class WaveformWindow : public QWidget {
    Q_OBJECT
  public:
    explicit WaveformWindow(CircuitState& state);

    PlotArea* plotArea() const { return m_plot; }
    QLabel* label(const char* name) const;
    QRadioButton* option(const char* name) const;
    // Which trace the read-out refers to.
    Trace selectedTrace() const;

    void onCursorMoved(float x, float y);

  private:
    CircuitState& m_state;
    PlotArea* m_plot = nullptr;
};

}  // namespace vantelio
