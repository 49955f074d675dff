#pragma once

// Form2, "Forme d'onda reali": created by a verification run, destroyed when the user closes
// it. A mouse movement over its plot area -> onCursorMoved() -> plot/cursor_readout.h
// ReadCursor -> the radio buttons and the plot's tooltip.

#include <QWidget>
#include <array>
#include <span>

#include "core/circuit_state.h"
#include "plot/trace_bands.h"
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
    QLabel* maxVoBox() const { return m_maxVo; }
    QLabel* minVoBox() const { return m_minVo; }
    // The radio button of a trace (Vi or Vo).
    QRadioButton* radioButton(Trace trace) const;
    // Which trace the read-out refers to.
    Trace selectedTrace() const;

    // Clears the plot to its background and blanks the value boxes.
    void clearPlot();
    // While a run is in progress the read-out shows nothing; the tooltip text it had comes
    // back afterwards, until the next mouse movement.
    void setRunInProgress(bool inProgress);

    void onCursorMoved(float x, float y);

  signals:
    // The user closed the window; it is destroyed next.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    CircuitState& m_state;
    PlotArea* m_plot = nullptr;
    QLabel* m_maxVo = nullptr;
    QLabel* m_minVo = nullptr;
    std::array<QRadioButton*, kTraceBands.size()> m_radios{};  // in kTraceBands order
    bool m_runInProgress = false;
    QString m_toolTipBeforeTheRun;
};

}  // namespace vantelio
