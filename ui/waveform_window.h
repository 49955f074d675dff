#pragma once

// Form2, "Forme d'onda reali": created by a verification run, destroyed when the user closes
// it. It shows one completed run, its record (core/simulated_run.h), and everything it does reads
// that record alone, never the fields the user is typing into: showRun() draws its traces
// (plot/plot_drawing.h) and writes its value boxes; a mouse movement over the plot area ->
// onCursorMoved() -> plot/cursor_readout.h ReadCursor -> the radio buttons and the plot's tooltip;
// the fall and rise times of the last period (core/edge_measurement.h) at the level of the
// threshold field; the zoom of the time axis (plot/time_view.h): wheel, drag, double-click and
// keys over the plot -> the view -> redraw() -> DrawTracesInView; the figure, the data file and
// the print (ui/result_files.h). While it shows no run, none of these is available.

#include <QWidget>
#include <array>
#include <optional>
#include <span>

#include "core/design_target.h"
#include "core/sample_extrema.h"
#include "core/simulated_run.h"
#include "core/trace_status.h"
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

// What a control of Form2 is to the window: a trace's radio button (slot: 0 for Vi, 1 for Vo),
// the two value boxes, the measurements and the range of a zoomed plot.
enum class WaveformWindowRole {
    None,
    TraceButton,
    MaxVoBox,
    MinVoBox,
    Threshold,
    FallTime,
    FallTarget,
    FallVerdict,
    RiseTime,
    TimeRange,
};

std::span<const ControlLayout<WaveformWindowRole>> WaveformWindowControls();

class WaveformWindow : public QWidget {
    Q_OBJECT
  public:
    WaveformWindow();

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

    // Drops the run shown: clears the plot to its background, blanks the value boxes and the
    // measurements, and shows the whole time axis again.
    void clearPlot();
    // Draws the traces of a completed run over the cleared plot and, when they could be drawn,
    // shows the run: its value boxes, measurements, read-out, zoom and files. target is the
    // design's when the run simulated the designed circuit. The drawing's status: a run whose
    // traces could not be drawn is not shown.
    TraceStatus showRun(RunRecord run, const std::optional<DesignTarget>& target);
    // The run shown; null while none is.
    const RunRecord& run() const { return m_run; }
    // A new run starts: the plot is cleared (clearPlot); keep says whether the run shown is kept
    // aside meanwhile, with its target and its view, so that a cancelled run can show it again.
    void beginRun(bool keep);
    // After a cancelled run: the run kept aside is shown again as it was (plot, value boxes,
    // measurements, zoom). False when none was kept.
    bool showRunBeforeTheRun();
    // After any other end: the run kept aside is let go.
    void dropRunBeforeTheRun();
    // The level of the measurements, in percent of E; a design's "% di E" is numbered by
    // designSerial, so that the window takes each design's level once.
    void setThreshold(double percent, int designSerial);
    int designSerial() const { return m_designSerial; }
    double threshold() const { return m_thresholdPercent; }

    // The part of the time axis shown.
    const TimeView& view() const { return m_view; }
    void setView(const TimeView& view);

    // "Copia immagine", "Salva immagine...", "Esporta dati...", "Stampa...": in the plot's
    // context menu and as shortcuts of the window, enabled while it shows a run.
    QAction* copyAction() const { return m_copy; }
    QAction* saveAction() const { return m_save; }
    QAction* exportAction() const { return m_export; }
    QAction* printAction() const { return m_print; }
    // The figure of the plot as shown (only while a run is shown).
    FigureSource figure();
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
    // No tooltip while no run is shown or a run is in progress; its text is kept aside.
    void hideReadout();
    void updateDescription();
    bool canZoom() const;
    void updateActions();
    const SampleExtrema& extrema();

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

    RunRecord m_run;                       // the run shown, if any
    std::optional<DesignTarget> m_target;  // its design target, if it simulated the design
    struct KeptRun {
        RunRecord run;
        std::optional<DesignTarget> target;
        TimeView view;
    };
    std::optional<KeptRun> m_beforeTheRun;  // the run shown when a run started, while it runs
    double m_thresholdPercent = 10;         // measured with: the last acceptable text typed
    double m_acceptedPercent = 10;          // at the end of the last accepted editing
    int m_designSerial = 0;
    bool m_checkingThreshold = false;
    TimeView m_view;
    // Over the arrays of the run shown, made at its first zoom from its block ranges.
    std::optional<SampleExtrema> m_extrema;
    QAction* m_copy = nullptr;
    QAction* m_save = nullptr;
    QAction* m_export = nullptr;
    QAction* m_print = nullptr;
};

}  // namespace vantelio
