#pragma once

// The plot of the waveform window as a part of its own: it draws the run it shows on the plot
// area (plot/plot_drawing.h), at any size of the area, keeps the zoomed part of the time axis
// (plot/time_view.h) with its range text, writes the axis numbers (plot/axis_numbers.h) into
// their labels, and turns mouse movements into the read-out (plot/cursor_readout.h). It reads
// the run's record alone; while it shows none, nothing but the axes is drawn and nothing is
// read out.
//
// Beside the run shown it keeps up to kMaxReferences earlier runs as references, drawn under
// its traces in lighter colours on its time axis, each band scaled to the largest magnitude of
// them all; and the two cursors A and B (plot/sample_cursors.h), drawn as marks over the plot.

#include <QLabel>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "app/shown_runs.h"
#include "core/measure/sample_extrema.h"
#include "core/run/simulated_run.h"
#include "core/run/trace_status.h"
#include "plot/plot_drawing.h"
#include "plot/sample_cursors.h"
#include "plot/time_view.h"
#include "plot/trace_bands.h"
#include "ui/waveform/waveform_controls.h"

class QCheckBox;

namespace vantelio {

class PlotArea;

// "Asse dei tempi": the times of the bottom edge's tick marks, each under its mark (the label
// spans the plot area's width); its text, for screen readers, names them all.
class TimeAxisLabel : public QLabel {
  public:
    using QLabel::QLabel;
    void setTimes(const QStringList& times, const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QStringList m_times;
};

class PlotView : public QObject {
    Q_OBJECT
  public:
    // Makes its controls on the window's form: the plot area, the empty picture that clears it,
    // the zoomed range, the times under the plot, each band's scale (placed over the plot area,
    // at the top of its band) and "Mantieni la vista".
    PlotView(QWidget* form, ShownRuns& shown, QObject* parent);
    static std::span<const WaveformControlRow> Rows();
    const PartControls& controls() const { return m_controls; }

    PlotArea* area() const { return m_area; }
    QLabel* timeRangeLabel() const { return m_labels.timeRange; }
    QLabel* timeAxisLabel() const { return m_labels.timeAxis; }
    QLabel* scaleLabel(Trace trace) const { return m_labels.scales[trace == Trace::Vi ? 0 : 1]; }
    // "Mantieni la vista": a new run shows the zoomed interval of the run before it.
    QCheckBox* keepViewBox() const { return m_keepView; }
    // What it shows, as the session holds it.
    const RunRecord& run() const { return m_shown.run(); }
    const TimeView& view() const { return m_shown.view(); }

    // Draws a completed run over the axes and shows it, when its traces could be drawn.
    TraceStatus show(RunRecord run);
    // No run: the axes alone (tick marks and zero lines), the whole time axis, no read-out.
    void clear();
    void setView(const TimeView& view);
    bool canZoom() const;
    // While a run is in progress the read-out shows nothing; the tooltip text it had comes back
    // with the next run shown, until the next mouse movement.
    void setRunInProgress(bool inProgress);
    // The exact output over the traces, and the level in percent of E its dotted lines mark.
    void setExactCurveShown(bool shown);
    void setLevel(double percent);
    // The redraw that a resize scheduled, at once rather than at the next frame.
    void redrawIfPending();
    // The block extrema of the run shown, for a zoomed drawing (made at its first zoom).
    const SampleExtrema* zoomExtrema();

    // A mouse movement in plot coordinates: the trace selected, and the read-out's tooltip.
    void cursorMoved(float x, float y, Trace selected);

    // The runs kept as references, the oldest first, each with the extrema a drawing takes.
    using Reference = ReferenceTrace;
    const std::vector<Reference>& references() const { return m_shown.references(); }
    // Keeps the run shown as a reference (the oldest goes when there are kMaxReferences); false
    // when there is no run shown, or it is kept already.
    bool keepAsReference();
    // Runs of other circuits kept as references beside it, all or none (false: more than the
    // places left free, or a run in progress).
    bool keepAsReferences(const std::vector<RunRecord>& runs);
    // The run shown before a tuning drag, drawn faintest under the run shown until it is taken
    // away (null); it is no reference.
    void setRunBeforeTheDrag(RunRecord run);
    const RunRecord& runBeforeTheDrag() const { return m_beforeTheDrag.run; }
    void removeReferences();
    // The bytes of the arrays that references alone hold (not the run shown).
    std::uint64_t referenceBytes() const { return m_shown.referenceBytes(); }
    // Each band's scale for a run drawn beside the references: the largest magnitude of them all.
    BandScales scalesWith(const SimulatedRun& run) const;
    // The look of reference k (references() order).
    TraceLook referenceLook(std::size_t k, const BandScales& scales) const;

    // Puts a cursor on the sample nearest a position across the drawing area.
    void placeCursor(CursorName cursor, double across);
    // Moves a cursor by samples (a cursor not yet placed starts where the view starts).
    void stepCursor(CursorName cursor, int steps);
    void removeCursors();
    // Takes back the last placeCursor, whose click turned out to start a double-click.
    void undoCursorPlacement();
    // The sample a cursor stands on in the run shown.
    std::optional<std::int64_t> cursorSample(CursorName cursor) const { return m_shown.cursorSample(cursor); }
    // Whether a cursor is placed, also while no run is shown (the next run takes it over).
    bool hasCursors() const { return m_shown.hasCursors(); }
    // The read-out and, while zoomed, the range shown: the plot's description for screen readers.
    QString description() const;

  signals:
    // The read-out refers to this trace now (the radio buttons follow).
    void traceSelected(Trace trace);
    // The range and axis labels have their texts for the view shown.
    void labelsWritten();
    // The references or the cursors changed, or a run was shown or cleared.
    void comparisonChanged();
    // The sample under the pointer: "Sotto il puntatore: t = ... ; Vi = ... ; Vo = ..."; empty once
    // the pointer has left the plot.
    void pointerSample(const QString& text);
    // A click on the plot is about to place a cursor (a double-click may take it back).
    void cursorClicked();

  private:
    void redraw();
    // The traces of a run in the view, and the exact solution over them when it is shown.
    TraceStatus drawRun(PlotCanvas& canvas, const SimulatedRun& run);
    void scheduleRedraw();
    // The mark on the trace at the sample under the pointer, and its figures told.
    void pointAtTheSample(double plotX, Trace trace);
    void writeLabels();
    void placeScales();
    void hideReadout();
    void updateDescription();
    void updateMarks();
    void cursorsChanged();

    // Zoom requests of the plot area, in positions across its drawing area, and its cursor keys.
    void followArea();

    struct Labels {
        QLabel* timeRange = nullptr;
        TimeAxisLabel* timeAxis = nullptr;
        std::array<QLabel*, kTraceBands.size()> scales{};
    };
    PartControls m_controls;
    PlotArea* m_area = nullptr;
    Labels m_labels;
    QCheckBox* m_keepView = nullptr;
    ShownRuns& m_shown;
    std::optional<SampleExtrema> m_extrema;
    bool m_runInProgress = false;
    bool m_exactCurve = true;
    double m_level = 10;
    QString m_readout;              // the last read-out text
    QString m_toolTipBeforeTheRun;  // kept while no run is shown
    QTimer m_redraw;                // a resize redraws at most once a frame
    bool m_redrawPending = false;   // a resize within the frame after the last redraw
    ReferenceTrace m_beforeTheDrag;
};

}  // namespace vantelio
