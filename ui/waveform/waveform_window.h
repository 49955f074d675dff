#pragma once

// Form2, "Forme d'onda reali": created by a verification run, destroyed when the user closes
// it. It shows one completed run, its record (core/run/simulated_run.h), and everything it does
// reads that record alone, never the fields the user is typing into. The window places and wires
// its parts, each of which makes its own controls (ui/waveform/waveform_controls.h):
//   ui/waveform/plot_view.h          the plot: draws the traces; mouse movements -> the read-out;
//                                    wheel, drag, double-click and keys -> the zoom; the axis
//                                    numbers, the zoomed range, the references and the cursors
//   ui/waveform/read_out_panel.h     the trace buttons, "Max Vo" and "Min Vo", the hint line
//   ui/waveform/measurement_panel.h  "Soglia" and the fall and rise times, with the verdict on the goal
//   ui/waveform/exact_figures.h      "Soluzione esatta" and the exact solution's figures
//   ui/waveform/waveform_actions.h   copy, save, export and print of the run shown; keep as
//                                    reference, remove the references, the design curve
//   ui/waveform/comparison_strip.h   under the plot while it compares: the references' legend
//                                    and the cursors' panel
//   ui/waveform/waveform_layout.h    where the controls go as the window's size changes
// While it shows no run, none of these is available.

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/design/design_target.h"
#include "core/run/simulated_run.h"
#include "core/run/trace_status.h"
#include "plot/time_view.h"
#include "plot/trace_bands.h"
#include "ui/waveform/figure.h"
#include "ui/waveform/waveform_layout.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vantelio {

class ComparisonStrip;
class Session;
class ExactFigures;
class MeasurementPanel;
class PlotArea;
class PlotView;
class ReadOutPanel;
class TuningPanel;
class WaveformActions;

class WaveformWindow : public QWidget {
    Q_OBJECT
  public:
    // The window of the session's runs: it shows and changes them through session.shown().
    explicit WaveformWindow(Session& session);
    ~WaveformWindow() override;

    PlotArea* plotArea() const;
    QWidget* form() const { return m_form; }
    // The parts.
    PlotView* plotView() const { return m_view; }
    ReadOutPanel* readOut() const { return m_readOut; }
    MeasurementPanel* measurements() const { return m_measurements; }
    ExactFigures* exactFigures() const { return m_exact; }
    WaveformActions* actions() const { return m_actions; }
    ComparisonStrip* comparisonStrip() const { return m_strip; }
    // "Regola": the tuning sliders' window, shown by the check box beside "Soluzione esatta".
    TuningPanel* tuningPanel() const { return m_tuning; }

    // Drops the run shown: clears the plot to its background, blanks the value boxes and the
    // measurements, and shows the whole time axis again.
    void clearPlot();
    // Draws the traces of a completed run over the cleared plot and, when they could be drawn,
    // shows the run: its value boxes, measurements, read-out, zoom and files. The drawing's
    // status: a run whose traces could not be drawn is not shown.
    TraceStatus showRun(RunRecord run);
    // The run shown; null while none is.
    const RunRecord& run() const;
    // A new run starts: the plot is cleared (clearPlot); keep says whether the run shown is kept
    // aside meanwhile, with its target and its view, so that a cancelled run can show it again.
    void beginRun(bool keep);
    // After a cancelled run: the run kept aside is shown again as it was (plot, value boxes,
    // measurements, zoom). False when none was kept.
    bool showRunBeforeTheRun();
    // After any other end: the run kept aside is let go.
    void dropRunBeforeTheRun();
    // After a cancelled run whose run before it was let go at its start: the plot stays empty,
    // and says why.
    void sayRunBeforeTheRunLetGo();

    // The session's goal (none before a "Calcola C"), and whether it is out of date: every run
    // shown is judged against it, and the exact figures give the C that meets it with the run's
    // R and Rs.
    void setGoal(const std::optional<DesignTarget>& goal, bool stale);

    // The level of the measurements, in percent of E; a design's "% di E" is numbered by
    // designSerial, so that the window takes each design's level once.
    void setThreshold(double percent, int designSerial);
    int designSerial() const;
    double threshold() const;

    // The part of the time axis shown.
    const TimeView& view() const;
    void setView(const TimeView& view);

    // The figure of the plot as shown, with its axis numbers, measurements and zoomed range; or
    // of the run's whole time axis, whatever part of it is shown.
    enum class FigureAxis { Shown, Whole };
    FigureSource figure(FigureAxis axis = FigureAxis::Shown);
    // While a run is in progress the read-out shows nothing and the actions wait.
    void setRunInProgress(bool inProgress);

  signals:
    // The user closed the window; it is destroyed next.
    void closed();
    // "Usa questo C": the text for the verification field C.
    void capacitanceChosen(const QString& fieldText);
    // "Curva di progetto..." (Ctrl+K): a design curve of the run shown.
    void designCurveRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeControls();
    // The sliders' window under the plot's top right corner, within the screen.
    void placeTuningPanel();
    void updateActions();
    // "Mantieni la vista": the interval zoomed before the run, on the new run's axis.
    void keepViewOf(const SimulatedRun& run);

    QWidget* m_form = nullptr;
    Session& m_session;
    PlotView* m_view = nullptr;
    ReadOutPanel* m_readOut = nullptr;
    MeasurementPanel* m_measurements = nullptr;
    ExactFigures* m_exact = nullptr;
    WaveformActions* m_actions = nullptr;
    ComparisonStrip* m_strip = nullptr;
    TuningPanel* m_tuning = nullptr;
    std::unique_ptr<WaveformLayout> m_layout;
    // The zoomed interval of the run before the one in progress, in seconds, for "Mantieni la vista".
    std::optional<std::array<double, 2>> m_viewSeconds;
    bool m_runInProgress = false;

    struct KeptRun {
        RunRecord run;
        TimeView view;
    };
    std::optional<KeptRun> m_beforeTheRun;  // the run shown when a run started, while it runs
};

}  // namespace vantelio
