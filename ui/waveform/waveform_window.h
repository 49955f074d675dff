#pragma once

// Form2, "Forme d'onda reali": created by a verification run, destroyed when the user closes
// it. It shows one completed run, its record (core/run/simulated_run.h), and everything it does reads
// that record alone, never the fields the user is typing into. The window places its controls
// and wires three parts of its own:
//   ui/waveform/plot_view.h          the plot: showRun() draws the traces; mouse movements -> the read-out
//                           and the radio buttons; wheel, drag, double-click and keys -> the zoom;
//                           the axis numbers and the zoomed range
//   ui/waveform/measurement_panel.h  "Soglia" and the fall and rise times, with the verdict on the target
//   ui/waveform/waveform_actions.h   copy, save, export and print of the run shown
//   ui/waveform/comparison_strip.h   under the plot while it compares: the references' legend and the
//                           cursors' panel; "Tieni come riferimento" (Ctrl+R) and "Rimuovi
//                           riferimenti" in the plot's menu, and "Mantieni la vista" (a new run
//                           keeps the zoomed interval)
// While it shows no run, none of these is available.
//
// The window grows and shrinks: the plot follows its size, the controls right of the plot keep
// to its right edge, those below it to its bottom edge; at the designer's size every control is
// where the designer put it.

#include <QWidget>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/design/design_target.h"
#include "core/run/simulated_run.h"
#include "core/run/trace_status.h"
#include "plot/time_view.h"
#include "plot/trace_bands.h"
#include "ui/common/form_builder.h"
#include "ui/waveform/figure.h"

class QAction;
class QCheckBox;
class QPushButton;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace vantelio {

class ComparisonStrip;
class ExactFigures;
class MeasurementPanel;
class PlotArea;
class PlotView;
class TimeAxisLabel;
class WaveformActions;

// What a control of Form2 is to the window: a trace's radio button (slot: 0 for Vi, 1 for Vo),
// the two value boxes, the measurements, the range of a zoomed plot and the axis numbers (slot
// of a scale: its trace, as for the buttons), and the exact solution's check box, figures (slot:
// fall, rise, deviation, time constant, target capacitance) and button.
enum class WaveformWindowRole {
    None,
    TraceButton,
    MaxVoBox,
    MinVoBox,
    Threshold,
    FallTime,
    FallTarget,
    FallVerdict,
    FallTolerance,
    RiseTime,
    SamplingWarning,
    Hint,
    TimeRange,
    TimeAxis,
    Scale,
    ExactCurve,
    ExactFigure,
    UseCapacitance,
    KeepView,
};

std::span<const ControlLayout<WaveformWindowRole>> WaveformWindowControls();

// The smallest drawing area a window gets where the screen is too small for the designer's size.
inline constexpr QSize kSmallestPlot{480, 300};

class WaveformWindow : public QWidget {
    Q_OBJECT
  public:
    WaveformWindow();
    ~WaveformWindow() override;

    PlotArea* plotArea() const { return m_plot; }
    QWidget* form() const { return m_form; }
    QLabel* maxVoBox() const { return m_maxVo; }
    QLabel* minVoBox() const { return m_minVo; }
    QRadioButton* radioButton(Trace trace) const;
    // Which trace the read-out refers to.
    Trace selectedTrace() const;

    QLineEdit* thresholdField() const { return m_threshold; }
    QLabel* fallTimeLabel() const { return m_fallTime; }
    QLabel* fallTargetLabel() const { return m_fallTarget; }
    QLabel* fallVerdictLabel() const { return m_fallVerdict; }
    QLabel* fallToleranceLabel() const { return m_fallTolerance; }
    QLabel* riseTimeLabel() const { return m_riseTime; }
    QLabel* samplingWarningLabel() const { return m_samplingWarning; }
    QLabel* timeRangeLabel() const { return m_timeRange; }
    QLabel* timeAxisLabel() const;
    QLabel* scaleLabel(Trace trace) const;
    // "Soluzione esatta": the exact output drawn over the traces, with the measuring levels.
    QCheckBox* exactCurveBox() const { return m_exactCurve; }
    // "Mantieni la vista": a new run shows the zoomed interval of the run before it.
    QCheckBox* keepViewBox() const { return m_keepView; }
    ComparisonStrip* comparisonStrip() const { return m_strip; }
    PlotView* plotView() const { return m_view; }
    QAction* keepReferenceAction() const { return m_keepReference; }
    QAction* removeReferencesAction() const { return m_removeReferences; }
    QAction* designCurveAction() const { return m_designCurve; }
    // The bytes of the arrays that the references alone hold.
    std::uint64_t referenceBytes() const;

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

    // The session's goal (none before a "Calcola C"), and whether it is out of date: every run
    // shown is judged against it, and the exact figures give the C that meets it with the run's
    // R and Rs.
    void setGoal(const std::optional<DesignTarget>& goal, bool stale);
    // The exact figures' labels, by their accessible names' order: fall, rise, deviation, time
    // constant, target capacitance; and "Usa questo C".
    QLabel* exactFigure(int k) const { return m_exactLabels.at(static_cast<std::size_t>(k)); }
    QPushButton* useCapacitanceButton() const { return m_useCapacitance; }

    // The level of the measurements, in percent of E; a design's "% di E" is numbered by
    // designSerial, so that the window takes each design's level once.
    void setThreshold(double percent, int designSerial);
    int designSerial() const;
    double threshold() const;

    // The part of the time axis shown.
    const TimeView& view() const;
    void setView(const TimeView& view);

    QAction* copyAction() const;
    QAction* saveAction() const;
    QAction* exportAction() const;
    QAction* printAction() const;
    // The figure of the plot as shown, with its axis numbers, measurements and zoomed range.
    FigureSource figure();
    // While a run is in progress the read-out shows nothing and the actions wait.
    void setRunInProgress(bool inProgress);

    void onCursorMoved(float x, float y);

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
    // Where a control goes when the window's size differs from the designer's.
    enum class Anchor { Plot, RightTop, RightYielding, RightLower, Bottom, BottomRight, BelowPlot };
    struct Placed {
        QWidget* widget;
        PixelRect base;  // at the designer's size
        Anchor anchor;
    };
    void placeControls();
    void fitHint();
    void updateActions();
    void updateDescription();
    void updateComparison();
    // "Mantieni la vista": the interval zoomed before the run, on the new run's axis.
    void keepViewOf(const SimulatedRun& run);

    QWidget* m_form = nullptr;
    PlotArea* m_plot = nullptr;
    PlotView* m_view = nullptr;
    MeasurementPanel* m_measurements = nullptr;
    WaveformActions* m_actions = nullptr;
    ExactFigures* m_exact = nullptr;
    std::array<QLabel*, 5> m_exactLabels{};
    QPushButton* m_useCapacitance = nullptr;
    QLineEdit* m_threshold = nullptr;
    QLabel* m_fallTime = nullptr;
    QLabel* m_fallTarget = nullptr;
    QLabel* m_fallVerdict = nullptr;
    QLabel* m_fallTolerance = nullptr;
    QLabel* m_riseTime = nullptr;
    QLabel* m_samplingWarning = nullptr;
    QLabel* m_timeRange = nullptr;
    QLabel* m_hint = nullptr;
    TimeAxisLabel* m_timeAxis = nullptr;
    std::array<QLabel*, kTraceBands.size()> m_scales{};
    QCheckBox* m_exactCurve = nullptr;
    QCheckBox* m_keepView = nullptr;
    ComparisonStrip* m_strip = nullptr;
    QTimer* m_stripDelay = nullptr;  // a click's strip waits to see whether a double-click follows
    QAction* m_keepReference = nullptr;
    QAction* m_removeReferences = nullptr;
    QAction* m_designCurve = nullptr;
    // The zoomed interval of the run before the one in progress, in seconds, for "Mantieni la vista".
    std::optional<std::array<double, 2>> m_viewSeconds;
    int m_smallestHeight = 0;  // without the comparison strip
    QLabel* m_maxVo = nullptr;
    QLabel* m_minVo = nullptr;
    std::array<QRadioButton*, kTraceBands.size()> m_radios{};  // in kTraceBands order
    std::vector<Placed> m_placed;
    bool m_runInProgress = false;

    struct KeptRun {
        RunRecord run;
        TimeView view;
    };
    std::optional<KeptRun> m_beforeTheRun;  // the run shown when a run started, while it runs
};

}  // namespace vantelio
