#pragma once

// Form2, "Forme d'onda reali": created by a verification run, destroyed when the user closes
// it. A mouse movement over its plot area -> onCursorMoved() -> plot/cursor_readout.h
// ReadCursor -> the radio buttons and the plot's tooltip. After a completed run it also shows
// the fall and rise times of the last period (core/edge_measurement.h) at the level of its
// threshold field, and zooms the time axis (plot/time_view.h): wheel, drag, double-click and
// keys over the plot -> the view -> redraw() -> plot/plot_drawing.h DrawTracesInView.

#include <QWidget>
#include <array>
#include <optional>
#include <span>

#include "core/circuit_state.h"
#include "core/design_target.h"
#include "core/sample_extrema.h"
#include "plot/time_view.h"
#include "plot/trace_bands.h"
#include "ui/figure.h"
#include "ui/form_builder.h"

class QAction;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vantelio {

class PlotArea;

std::span<const ControlLayout> WaveformWindowControls();

class WaveformWindow : public QWidget {
    Q_OBJECT
  public:
    explicit WaveformWindow(CircuitState& state);

    PlotArea* plotArea() const { return m_plot; }
    // The client area that holds the controls at their places (it scrolls on small screens).
    QWidget* form() const { return m_form; }
    QLabel* maxVoBox() const { return m_maxVo; }
    QLabel* minVoBox() const { return m_minVo; }
    // The radio button of a trace (Vi or Vo).
    QRadioButton* radioButton(Trace trace) const;
    // Which trace the read-out refers to.
    Trace selectedTrace() const;

    QLineEdit* thresholdField() const { return m_threshold; }
    QLabel* fallTimeLabel() const { return m_fallTime; }
    QLabel* fallTargetLabel() const { return m_fallTarget; }
    QLabel* fallVerdictLabel() const { return m_fallVerdict; }
    QLabel* riseTimeLabel() const { return m_riseTime; }
    QLabel* timeRangeLabel() const { return m_timeRange; }

    // Clears the plot to its background, blanks the value boxes and the measurements, and
    // shows the whole time axis again.
    void clearPlot();
    // The traces of a completed run are drawn: run holds its circuit values (the arrays are
    // the state's); target is the design's when the run simulated the designed circuit.
    void showCompletedRun(const CircuitState& run, const std::optional<DesignTarget>& target);
    // The level of the measurements, in percent of E; a design's "% di E" is numbered by
    // designSerial, so that the window takes each design's level once.
    void setThreshold(double percent, int designSerial);
    int designSerial() const { return m_designSerial; }
    double threshold() const { return m_thresholdPercent; }

    // The part of the time axis shown.
    const TimeView& view() const { return m_view; }
    void setView(const TimeView& view);

    // "Copia immagine", "Salva immagine...", "Esporta dati...", "Stampa...": in the plot's
    // context menu and as shortcuts of the window, enabled while it holds a completed run.
    QAction* copyAction() const { return m_copy; }
    QAction* saveAction() const { return m_save; }
    QAction* exportAction() const { return m_export; }
    QAction* printAction() const { return m_print; }
    // The figure of the plot as shown, and the values of the run for a data file's head.
    FigureSource figure();
    CircuitState exportedRun() const;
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
    void redraw();
    void measure();
    void thresholdEdited(const QString& text);
    void thresholdFinished();
    void showReadout(const QString& text);
    void updateDescription();
    bool canZoom() const;
    void updateActions();
    const SampleExtrema& extrema();

    CircuitState& m_state;
    QWidget* m_form = nullptr;
    PlotArea* m_plot = nullptr;
    QLineEdit* m_threshold = nullptr;
    QLabel* m_fallTime = nullptr;
    QLabel* m_fallTarget = nullptr;
    QLabel* m_fallVerdict = nullptr;
    QLabel* m_riseTime = nullptr;
    QLabel* m_timeRange = nullptr;
    QLabel* m_maxVo = nullptr;
    QLabel* m_minVo = nullptr;
    std::array<QRadioButton*, kTraceBands.size()> m_radios{};  // in kTraceBands order
    bool m_runInProgress = false;
    QString m_toolTipBeforeTheRun;
    QString m_readout;  // the last read-out text

    struct CompletedRun {
        CircuitState values;  // E, D, f, N, NP of the run; no arrays
        std::optional<DesignTarget> target;
    };
    std::optional<CompletedRun> m_run;
    double m_thresholdPercent = 10;  // measured with: the last acceptable text typed
    double m_acceptedPercent = 10;   // at the end of the last accepted editing
    int m_designSerial = 0;
    bool m_checkingThreshold = false;
    TimeView m_view;
    // Over the state's arrays, made at the first zoom (from the run's block ranges where it
    // recorded them).
    std::optional<SampleExtrema> m_extrema;
    QAction* m_copy = nullptr;
    QAction* m_save = nullptr;
    QAction* m_export = nullptr;
    QAction* m_print = nullptr;
};

}  // namespace vantelio
