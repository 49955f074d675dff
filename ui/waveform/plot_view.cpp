#include "ui/waveform/plot_view.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/text/number_text.h"
#include "plot/axis_numbers.h"
#include "plot/cursor_readout.h"
#include "plot/exact_overlay.h"
#include "plot/plot_drawing.h"
#include "plot/plot_mapping.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/look.h"
#include "ui/waveform/figure.h"
#include "ui/waveform/plot_area.h"

namespace vantelio {
namespace {

constexpr int kFrameMs = 16;

// The plot, with the range of a zoomed plot right of the hint line, the times of the bottom
// edge's tick marks right under the plot, and each band's scale, placed over the plot by the
// view; "Mantieni la vista" under the measurements. The last three numbers of a row: its role,
// its slot within the role (the scales in kTraceBands order), its place in the focus order.
// clang-format off
constexpr WaveformControlRow kRows[] = {
    {"Picture1", ControlKind::Plot, "", {120, 120, 15015, 9135}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::None, 0, 0},
    {"Picture2", ControlKind::Picture, "", {16440, 4680, 495, 375}, FontRole::Text, Look::Hidden},
    {"timeRange", ControlKind::Label, "", {9000, 9480, 6135, 375}, FontRole::Symbol, Look::Face, nullptr, WaveformWindowRole::TimeRange, 0, -1},
    {"timeAxis", ControlKind::Label, "", {120, 9255, 15015, 225}, FontRole::Plain, Look::Face, "Asse dei tempi", WaveformWindowRole::TimeAxis, 0, -1},
    {"viScale", ControlKind::Label, "", {0, 0, 1200, 210}, FontRole::Plain, Look::Face, "Scala di Vi", WaveformWindowRole::Scale, 0, -1},
    {"voScale", ControlKind::Label, "", {0, 0, 1200, 210}, FontRole::Plain, Look::Face, "Scala di Vo", WaveformWindowRole::Scale, 1, -1},
    {"keepView", ControlKind::CheckBox, "&Mantieni la vista", {15360, 9600, 3495, 300}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::KeepView, 0, 6},
};
// clang-format on

}  // namespace

void TimeAxisLabel::setTimes(const QStringList& times, const QString& text) {
    m_times = times;
    setText(text);
    setAccessibleDescription(text);  // the name hides the text from a screen reader
    update();
}

void TimeAxisLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    // The drawing area starts 2 pixels in, as the plot area's does, and x = 100 is its last column.
    DrawTickTimes(painter, m_times, rect(), 2, std::max(1, width() - 5));
}

std::span<const WaveformControlRow> PlotView::Rows() {
    return kRows;
}

PlotView::PlotView(QWidget* form, ShownRuns& shown, QObject* parent) : QObject(parent), m_shown(shown) {
    m_controls = MakeControls(form, kRows, [&](const WaveformControlRow& row) -> QWidget* {
        if (row.kind == ControlKind::Plot) {
            m_area = new PlotArea(form);
            m_area->setObjectName(QString::fromLatin1(row.name));
            m_area->setAccessibleName(QStringLiteral("Forme d'onda Vi(t) e Vo(t)"));
            return m_area;
        }
        if (row.role == WaveformWindowRole::TimeAxis) {
            m_labels.timeAxis = new TimeAxisLabel(form);
            m_labels.timeAxis->setObjectName(QString::fromLatin1(row.name));
            m_labels.timeAxis->setAccessibleName(QString::fromUtf8(row.accessibleName));
            m_labels.timeAxis->setFont(WindowFont(row.font));
            return m_labels.timeAxis;
        }
        return nullptr;
    });
    m_labels.timeRange = ControlOf<QLabel>(m_controls, WaveformWindowRole::TimeRange);
    m_labels.timeRange->setAutoFillBackground(false);
    m_labels.timeRange->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_keepView = ControlOf<QCheckBox>(m_controls, WaveformWindowRole::KeepView);
    m_redraw.setSingleShot(true);
    m_redraw.setInterval(kFrameMs);
    // A resize redraws at once, so that its first paint shows the new picture; the resizes within
    // a frame after it are redrawn once, at the frame's end.
    connect(&m_redraw, &QTimer::timeout, this, [this] {
        if (m_redrawPending) {
            redraw();
            m_redraw.start();
        }
    });
    connect(m_area, &PlotArea::resized, this, &PlotView::scheduleRedraw);
    for (std::size_t t = 0; t < kTraceBands.size(); ++t) {
        QLabel* scale = ControlOf<QLabel>(m_controls, WaveformWindowRole::Scale, static_cast<int>(t));
        m_labels.scales[t] = scale;
        scale->setParent(m_area);
        scale->setAutoFillBackground(false);
        scale->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    followArea();
    writeLabels();
}

void PlotView::followArea() {
    const auto narrowest = [this] { return NarrowestWidth(run()->N, run()->NP); };
    connect(m_area, &PlotArea::zoomRequested, this, [this, narrowest](double across, double factor) {
        if (canZoom()) {
            setView(ZoomedAround(view(), across, factor, narrowest()));
        }
    });
    connect(m_area, &PlotArea::panRequested, this, [this](double share) {
        if (canZoom()) {
            setView(Panned(view(), share));
        }
    });
    connect(m_area, &PlotArea::intervalSelected, this, [this, narrowest](double a, double b) {
        if (canZoom()) {
            setView(Selected(view(), a, b, narrowest()));
        }
    });
    connect(m_area, &PlotArea::wholeRequested, this, [this] {
        if (canZoom()) {
            setView({});
        }
    });
    connect(m_area, &PlotArea::clicked, this, [this](double across, bool shift) {
        emit cursorClicked();
        placeCursor(shift ? CursorName::B : CursorName::A, across);
    });
    connect(m_area, &PlotArea::cursorStepRequested, this,
            [this](bool cursorB, int steps) { stepCursor(cursorB ? CursorName::B : CursorName::A, steps); });
    connect(m_area, &PlotArea::cursorsRemoved, this, &PlotView::removeCursors);
    connect(m_area, &PlotArea::pointerLeft, this, [this] { emit pointerSample({}); });
    connect(m_area, &PlotArea::cursorPlaceRequested, this,
            [this](bool cursorB) { placeCursor(cursorB ? CursorName::B : CursorName::A, 50); });
    // A double-click shows the whole plot: its first click places no cursor after all.
    connect(m_area, &PlotArea::doubleClicked, this, &PlotView::undoCursorPlacement);
}

TraceStatus PlotView::show(RunRecord run) {
    m_area->setPointerMark(std::nullopt);  // the next movement puts it on the new run's trace
    // Over the axes that clear() left, on the whole time axis.
    TraceStatus drawing = TraceStatus::Completed;
    {
        PlotArea::Drawing canvas(*m_area);
        drawing = drawRun(canvas, *run);
    }
    if (drawing != TraceStatus::Completed) {
        return drawing;
    }
    m_extrema.reset();
    m_shown.show(std::move(run));
    // The read-out's text comes back with a run, until the next mouse movement.
    m_area->setToolTip(m_toolTipBeforeTheRun);
    writeLabels();
    updateDescription();
    updateMarks();
    emit comparisonChanged();
    return drawing;
}

void PlotView::clear() {
    m_area->setPointerMark(std::nullopt);
    m_extrema.reset();
    m_shown.clear();
    m_area->setZoomed(false);
    m_area->clear();
    {
        PlotArea::Drawing axes(*m_area);
        DrawTicksAndZeroLines(axes);
    }
    hideReadout();
    writeLabels();
    updateDescription();
    updateMarks();
    emit comparisonChanged();
}

bool PlotView::canZoom() const {
    return run() != nullptr && !m_runInProgress && run()->N >= 2 && run()->NP >= 1;
}

void PlotView::setView(const TimeView& view) {
    if (!m_shown.setView(view)) {
        return;
    }
    m_area->setZoomed(!this->view().whole());
    redraw();
    updateMarks();
    // The read-out under a still cursor follows the new mapping at the next movement.
}

void PlotView::setExactCurveShown(bool shown) {
    if (shown != m_exactCurve) {
        m_exactCurve = shown;
        redraw();
    }
}

void PlotView::setLevel(double percent) {
    if (percent != m_level) {
        m_level = percent;
        if (m_exactCurve && run()) {
            redraw();
        }
    }
}

const SampleExtrema* PlotView::zoomExtrema() {
    if (!run()) {
        return nullptr;
    }
    if (!m_extrema) {
        m_extrema.emplace(run());
    }
    return &*m_extrema;
}

void PlotView::scheduleRedraw() {
    placeScales();
    if (m_redraw.isActive()) {
        m_redrawPending = true;
        return;
    }
    redraw();
    m_redraw.start();
}

void PlotView::redrawIfPending() {
    if (m_redrawPending) {
        redraw();
    }
}

void PlotView::redraw() {
    m_redrawPending = false;
    m_area->clear();
    PlotArea::Drawing drawing(*m_area);
    DrawTicksAndZeroLines(drawing);
    if (run() && !m_runInProgress) {
        drawRun(drawing, *run());
    }
    writeLabels();
    updateDescription();
}

TraceStatus PlotView::drawRun(PlotCanvas& canvas, const SimulatedRun& run) {
    // A zoomed view is only ever drawn of the run shown, whose block extrema it takes.
    const TraceStatus status =
        DrawRunWithReferences(
            canvas, run, view(), view().whole() ? nullptr : zoomExtrema(), references(),
            m_beforeTheDrag.run && m_beforeTheDrag.run.get() != &run ? &m_beforeTheDrag : nullptr)
            .status;
    if (status == TraceStatus::Completed && m_exactCurve) {
        DrawExactOverlay(canvas, run, view(), m_level, scalesWith(run)[BandIndex(Trace::Vo)]);
    }
    return status;
}

BandScales PlotView::scalesWith(const SimulatedRun& run) const {
    const BandScales scales = SharedScales(run, references());
    return m_beforeTheDrag.run && m_beforeTheDrag.run.get() != &run
               ? WidenedScales(scales, *m_beforeTheDrag.run)
               : scales;
}

TraceLook PlotView::referenceLook(std::size_t k, const BandScales& scales) const {
    return ReferenceLook(k, references().size(), scales);
}

bool PlotView::keepAsReference() {
    if (m_runInProgress || !m_shown.keepAsReference()) {
        return false;
    }
    redraw();
    emit comparisonChanged();
    return true;
}

void PlotView::setRunBeforeTheDrag(RunRecord run) {
    if (run == m_beforeTheDrag.run) {
        return;
    }
    m_beforeTheDrag = {};
    if (run) {
        auto extrema = std::make_shared<const SampleExtrema>(run);
        m_beforeTheDrag = {std::move(run), std::move(extrema)};
    }
    redraw();
}

bool PlotView::keepAsReferences(const std::vector<RunRecord>& runs) {
    if (m_runInProgress || !m_shown.keepAsReferences(runs)) {
        return false;
    }
    redraw();
    emit comparisonChanged();
    return true;
}

void PlotView::removeReferences() {
    if (m_shown.removeReferences()) {
        redraw();
        emit comparisonChanged();
    }
}

void PlotView::placeCursor(CursorName cursor, double across) {
    if (!canZoom()) {
        return;
    }
    const double x = view().whole() ? across : ViewToPlotX(view(), across);
    m_shown.placeCursor(cursor, NearestSample(*run(), x));
    cursorsChanged();
}

void PlotView::undoCursorPlacement() {
    if (m_shown.undoCursorPlacement()) {
        cursorsChanged();
    }
}

void PlotView::stepCursor(CursorName cursor, int steps) {
    if (!canZoom()) {
        return;
    }
    const std::optional<std::int64_t> sample = cursorSample(cursor);
    m_shown.moveCursor(
        cursor, sample ? MovedSample(*run(), *sample, steps) : NearestSample(*run(), ViewToPlotX(view(), 0)));
    cursorsChanged();
}

void PlotView::removeCursors() {
    if (m_shown.removeCursors()) {
        cursorsChanged();
    }
}

void PlotView::cursorsChanged() {
    updateMarks();
    emit comparisonChanged();
}

void PlotView::updateMarks() {
    std::vector<PlotArea::Mark> marks;
    if (run() && !m_runInProgress) {
        for (const CursorName cursor : {CursorName::A, CursorName::B}) {
            if (const std::optional<std::int64_t> u = cursorSample(cursor)) {
                const double across = PlotToViewX(view(), SampleX(*run(), *u));
                if (across >= 0 && across <= 100) {
                    marks.push_back(
                        {across, cursor == CursorName::A ? QStringLiteral("A") : QStringLiteral("B")});
                }
            }
        }
    }
    m_area->setMarks(marks);
}

void PlotView::writeLabels() {
    const bool shown = run() != nullptr && !m_runInProgress;
    const std::string separator = DecimalSeparator();
    const std::optional<AxisNumbers> numbers =
        shown ? std::optional(AxisNumbersOf(*run(), view(), scalesWith(*run()), separator)) : std::nullopt;
    m_labels.timeRange->setText(
        shown && !view().whole()
            ? QStringLiteral("da %1 a %2 usec")
                  .arg(QString::fromStdString(FormatNumber(TimeAtX(view().from, run()->NP, run()->f),
                                                           NumberPattern::Fixed2, separator)),
                       QString::fromStdString(FormatNumber(TimeAtX(view().to, run()->NP, run()->f),
                                                           NumberPattern::Fixed2, separator)))
            : QString());
    QStringList times;
    if (numbers) {
        for (const std::string& time : numbers->times) {
            times << QString::fromStdString(time);
        }
    }
    m_labels.timeAxis->setTimes(times, numbers ? QString::fromStdString(TimeAxisText(*numbers)) : QString());
    for (std::size_t t = 0; t < kTraceBands.size(); ++t) {
        const QString scale = numbers ? QString::fromStdString(numbers->scales[t]) : QString();
        m_labels.scales[t]->setText(scale);
        m_labels.scales[t]->setAccessibleDescription(scale);
    }
    placeScales();
    emit labelsWritten();
}

void PlotView::placeScales() {
    // At the left of each band, just above the height its largest magnitude reaches.
    const qreal ratio = m_area->devicePixelRatioF();
    const PlotGeometry g = m_area->plotGeometry();
    for (std::size_t t = 0; t < kTraceBands.size(); ++t) {
        QLabel* scale = m_labels.scales[t];
        const TraceBand& band = kTraceBands[t];
        scale->adjustSize();
        const DevicePoint top = ToDevice(g, 0.0f, static_cast<float>(band.zeroLine + band.halfHeight));
        const int y = static_cast<int>(std::lround(top.y / ratio)) + 2 - scale->height();
        scale->move(6, std::max(2, y));
        scale->setVisible(!scale->text().isEmpty());
    }
}

void PlotView::setRunInProgress(bool inProgress) {
    if (inProgress == m_runInProgress) {
        return;
    }
    m_runInProgress = inProgress;
    if (inProgress) {
        hideReadout();
    } else if (run()) {
        m_area->setToolTip(m_toolTipBeforeTheRun);
    }
    writeLabels();
    updateMarks();
}

void PlotView::hideReadout() {
    // The text is kept for the next run shown; the tooltip shows nothing meanwhile.
    if (!m_area->toolTip().isEmpty()) {
        m_toolTipBeforeTheRun = m_area->toolTip();
    }
    m_area->setToolTip({});
    if (QToolTip::isVisible()) {
        QToolTip::hideText();
    }
}

void PlotView::cursorMoved(float x, float y, Trace selected) {
    if (m_runInProgress) {
        return;
    }
    if (!run()) {
        // No read-out over a plot that shows no run; the buttons still name the band pointed at.
        const Trace band = SelectedAt(y, selected);
        if (band != Trace::None) {
            emit traceSelected(band);
        }
        return;
    }
    // The position on the traces' axis: the event's own x on the whole plot, as the read-out
    // always took it, or where the zoomed view maps it.
    const double plotX = view().whole() ? static_cast<double>(x) : ViewToPlotX(view(), x);
    const Readout readout = ReadCursor(*run(), plotX, y, selected, scalesWith(*run()), DecimalSeparator());
    if (readout.selected != Trace::None) {
        emit traceSelected(readout.selected);
    }
    if (!readout.hasText) {
        return;
    }
    pointAtTheSample(plotX, readout.selected != Trace::None ? readout.selected : selected);
    const QString text = QString::fromStdString(readout.text);
    m_area->setToolTip(text);
    // A screen reader gets the read-out as the plot's description.
    m_readout = text;
    updateDescription();
    // A tooltip on show follows the cursor; otherwise it appears when the cursor rests.
    if (QToolTip::isVisible()) {
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(QCursor::pos(), text, m_area);
        }
    }
}

void PlotView::pointAtTheSample(double plotX, Trace trace) {
    // The sample under the pointer, at a cost that does not depend on N: its index, its values.
    const SimulatedRun& shown = *run();
    if (shown.N < 1 || !CoversSamples(shown)) {
        return;
    }
    const std::int64_t u = NearestSample(shown, plotX);
    const std::size_t k = static_cast<std::size_t>((u - 1) % shown.N + 1);
    const Trace on = trace == Trace::Vi ? Trace::Vi : Trace::Vo;
    const double value = on == Trace::Vi ? shown.Vi[k] : shown.Vo[k];
    const double x = SampleX(shown, u);
    const double across = view().whole() ? x : PlotToViewX(view(), x);
    const double y = TraceY(BandOf(on), value, scalesWith(shown)[BandIndex(on)]);
    if (across >= 0 && across <= 100 && std::isfinite(y)) {
        m_area->setPointerMark(m_area->toWidget(across, y));
    } else {
        m_area->setPointerMark(std::nullopt);
    }
    std::string text = CursorTexts(shown, u, std::nullopt, DecimalSeparator()).a;
    if (text.starts_with("A: ")) {
        text.erase(0, 3);
    }
    emit pointerSample(QStringLiteral("Sotto il puntatore: ") + QString::fromStdString(text));
}

QString PlotView::description() const {
    QString description = run() ? m_readout : QString();
    if (!view().whole()) {
        description += (description.isEmpty() ? QString() : QStringLiteral(" ; ")) +
                       QStringLiteral("mostrato ") + m_labels.timeRange->text();
    }
    return description;
}

void PlotView::updateDescription() {
    const QString text = description();
    if (m_area->accessibleDescription() != text) {
        m_area->setAccessibleDescription(text);
    }
}

}  // namespace vantelio
