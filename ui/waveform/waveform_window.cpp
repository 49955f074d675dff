#include "ui/waveform/waveform_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "app/session.h"
#include "core/fields/field_table.h"
#include "core/run/run_difference.h"
#include "core/text/number_text.h"
#include "core/text/parts_caption.h"
#include "plot/plot_mapping.h"
#include "ui/common/decimal_separator.h"
#include "ui/waveform/comparison_strip.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/read_out_panel.h"
#include "ui/waveform/tuning_panel.h"
#include "ui/waveform/waveform_actions.h"

namespace vantelio {

std::span<const WaveformControlRow> WaveformWindowControls() {
    static const std::vector<WaveformControlRow> every = [] {
        std::vector<WaveformControlRow> rows;
        for (const auto part :
             {PlotView::Rows(), ReadOutPanel::Rows(), MeasurementPanel::Rows(), ExactFigures::Rows()}) {
            rows.insert(rows.end(), part.begin(), part.end());
        }
        return rows;
    }();
    return every;
}

WaveformWindow::WaveformWindow(Session& session) : QWidget(nullptr), m_session(session) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The read-out is read while the user works in the main window: its tooltip shows whether
    // or not this window is the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    m_form = SetUpResizableWindow(this, QStringLiteral("Forme d'onda reali"), kWaveformClientArea);

    // The parts make their controls on the form; the window places them and chains their focus.
    m_view = new PlotView(m_form, session.shown(), this);
    m_readOut = new ReadOutPanel(m_form, this);
    m_measurements = new MeasurementPanel(m_form, this);
    m_exact = new ExactFigures(m_form, this);
    m_layout = std::make_unique<WaveformLayout>(m_form);
    for (const PartControls* controls :
         {&m_view->controls(), &m_readOut->controls(), &m_measurements->controls(), &m_exact->controls()}) {
        m_layout->add(*controls);
    }
    SetFocusOrder(m_layout->focusOrder());
    // A control of the column that takes the keyboard comes into the column's view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && m_layout->column()->isAncestorOf(now)) {
            m_layout->column()->ensureWidgetVisible(now);
        }
    });
    plotArea()->setFocus();
    m_actions = new WaveformActions(
        this, plotArea(), [this] { return figure(); }, [this] { return m_view->run(); });
    m_actions->passShortcutsThrough(m_measurements->thresholdField());
    m_strip = new ComparisonStrip(m_form);
    m_strip->follow(m_view);

    // The read-out and the exact curve.
    connect(plotArea(), &PlotArea::cursorMoved, this,
            [this](float x, float y) { m_view->cursorMoved(x, y, m_readOut->selectedTrace()); });
    connect(m_view, &PlotView::traceSelected, m_readOut, &ReadOutPanel::selectTrace);
    connect(m_view, &PlotView::labelsWritten, this, [this] { m_readOut->fitHint(m_view->timeRangeLabel()); });
    connect(m_view, &PlotView::pointerSample, this,
            [this](const QString& text) { m_readOut->showPointerSample(text, m_view->timeRangeLabel()); });
    connect(m_exact->exactCurveBox(), &QCheckBox::toggled, m_view, &PlotView::setExactCurveShown);
    // "Regola" (Ctrl+G): the tuning sliders, in their window over this one.
    m_tuning = new TuningPanel(this);
    auto* tuningKey = new QAction(QStringLiteral("Regola"), this);
    tuningKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    tuningKey->setShortcutContext(Qt::WindowShortcut);
    addAction(tuningKey);
    m_tuning->addAction(tuningKey);
    connect(tuningKey, &QAction::triggered, m_exact->tuningBox(), &QCheckBox::toggle);
    connect(m_exact->tuningBox(), &QCheckBox::toggled, this, [this](bool shown) {
        if (shown) {
            m_tuning->setRun(run());
            placeTuningPanel();
            m_tuning->show();
            m_tuning->raise();
        } else {
            m_tuning->hide();
        }
    });
    // The level of the measurements, which the exact figures and the plot's dotted lines follow.
    connect(m_measurements, &MeasurementPanel::levelShown, m_exact, &ExactFigures::setLevel);
    connect(m_measurements, &MeasurementPanel::levelChanged, m_view, &PlotView::setLevel);
    m_view->setLevel(m_measurements->threshold());
    connect(m_exact, &ExactFigures::capacitanceChosen, this, &WaveformWindow::capacitanceChosen);

    // Comparing: the references, kept from the plot's menu, and the two cursors.
    connect(m_actions->keepReference(), &QAction::triggered, m_view, &PlotView::keepAsReference);
    connect(m_actions->removeReferences(), &QAction::triggered, m_view, &PlotView::removeReferences);
    connect(m_actions->designCurve(), &QAction::triggered, this, [this] {
        if (run() != nullptr && !m_runInProgress) {
            emit designCurveRequested();
        }
    });
    connect(m_view, &PlotView::comparisonChanged, this, &WaveformWindow::updateActions);
    connect(m_strip, &ComparisonStrip::shownChanged, this, [this] {
        const QSize smallest = WaveformLayout::SmallestSize();
        setMinimumHeight(smallest.height() + (m_strip->isHidden() ? 0 : m_strip->preferredHeight()));
        placeControls();
    });
    setMinimumSize(WaveformLayout::SmallestSize());
    updateActions();
}

WaveformWindow::~WaveformWindow() = default;

PlotArea* WaveformWindow::plotArea() const {
    return m_view->area();
}

void WaveformWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void WaveformWindow::placeControls() {
    m_layout->place(m_form->size(), m_strip, m_strip != nullptr ? m_strip->preferredHeight() : 0);
    // The hint's line ends where the plot does, over none of the controls right of it, where the
    // window is narrower than the designer's.
    QLabel* hint = m_readOut->hintLabel();
    const int plotRight = plotArea()->x() + plotArea()->width();
    hint->resize(std::min(ToPixels(ReadOutPanel::HintRect()).width, plotRight - hint->x()), hint->height());
    m_readOut->fitHint(m_view->timeRangeLabel());
}

const RunRecord& WaveformWindow::run() const {
    return m_view->run();
}

const TimeView& WaveformWindow::view() const {
    return m_view->view();
}

void WaveformWindow::setView(const TimeView& view) {
    m_view->setView(view);
}

int WaveformWindow::designSerial() const {
    return m_measurements->designSerial();
}

double WaveformWindow::threshold() const {
    return m_measurements->threshold();
}

void WaveformWindow::setThreshold(double percent, int designSerial) {
    m_measurements->setThreshold(percent, designSerial);
}

void WaveformWindow::setGoal(const std::optional<DesignTarget>& goal, bool stale) {
    m_measurements->setGoal(goal, stale);
    m_exact->setGoal(goal);
}

void WaveformWindow::updateActions() {
    m_actions->setAvailable(run() != nullptr && !m_runInProgress, !m_view->references().empty());
}

FigureSource WaveformWindow::figure(FigureAxis axis) {
    const bool whole = axis == FigureAxis::Whole || view().whole();
    FigureSource source;
    source.run = run();
    source.view = whole ? TimeView{} : view();
    source.extrema = whole ? nullptr : m_view->zoomExtrema();
    const PlotGeometry g = plotArea()->plotGeometry();
    source.plotPixels = QSize(g.width, g.height);
    source.notes = m_measurements->lines();
    if (m_exact->exactCurveBox()->isChecked()) {
        source.exactLevel = m_measurements->threshold();
        // The exact solution's figures with its curve, a line each.
        for (int k = 0; k < 5; ++k) {
            const QString figure = m_exact->wholeText(k).simplified();
            if (!figure.isEmpty()) {
                source.notes << figure;
            }
        }
    }
    const QString range = m_view->timeRangeLabel()->text();
    if (!range.isEmpty() && !whole) {
        source.notes << QStringLiteral("mostrato ") + range;
    }
    // The comparison: the references with their legend, the cursors with their figures.
    source.references = m_view->references();
    source.legend = m_strip->legend()->rows();
    // In a caption read apart from the run shown, a reference of the same circuit is named by its C.
    const QString same =
        QString::fromUtf8(kSameCircuitText.data(), static_cast<qsizetype>(kSameCircuitText.size()));
    for (LegendRow& row : source.legend) {
        if (row.text == same && source.run) {
            row.text = QStringLiteral("C = %1 nF")
                           .arg(QString::fromStdString(
                               FormatNumber(InFieldUnit(Quantity::Capacitance, source.run->C),
                                            NumberPattern::Scientific2, DecimalSeparator())));
        }
    }
    // The cursors' lines where they stand on the figure's axis.
    for (const PlotArea::Mark& mark : plotArea()->marks()) {
        source.marks.push_back(
            {whole ? PlotToViewX(source.view, ViewToPlotX(view(), mark.across)) : mark.across, mark.name});
    }
    if (m_view->cursorSample(CursorName::A) || m_view->cursorSample(CursorName::B)) {
        source.notes << m_strip->cursorText(0) << m_strip->cursorText(1)
                     << QStringList{m_strip->cursorText(2), m_strip->cursorText(3), m_strip->cursorText(4)}
                            .join(QStringLiteral(" ; "));
    }
    // The parts' tolerances, while "Componenti e tolleranze" shows them for the circuit drawn.
    if (const std::shared_ptr<const PartsReport>& parts = m_session.partsReport();
        parts && parts->tolerances && source.run && SameParts(parts->tolerances->circuit, *source.run)) {
        for (const std::string& line : TolerancesCaption(*parts->tolerances, DecimalSeparator())) {
            source.notes << QString::fromStdString(line);
        }
    }
    return source;
}

void WaveformWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

void WaveformWindow::clearPlot() {
    m_view->clear();
    m_readOut->setRun(nullptr);
    m_measurements->setRun(nullptr);
    m_exact->setRun(nullptr);
    updateActions();
}

void WaveformWindow::beginRun(bool keep) {
    m_beforeTheRun.reset();
    // The zoomed interval in seconds, for a new run to show again.
    m_viewSeconds.reset();
    if (run() && !view().whole()) {
        const double span = DisplayedSeconds(run()->NP, run()->f);
        m_viewSeconds = std::array<double, 2>{view().from / 100 * span, view().to / 100 * span};
    }
    if (keep && run()) {
        m_beforeTheRun = KeptRun{run(), view()};
    }
    clearPlot();
}

bool WaveformWindow::showRunBeforeTheRun() {
    if (!m_beforeTheRun) {
        return false;
    }
    KeptRun kept = std::move(*m_beforeTheRun);
    m_beforeTheRun.reset();
    clearPlot();
    if (showRun(std::move(kept.run)) != TraceStatus::Completed) {
        return false;  // it was drawn once: not reached
    }
    setView(kept.view);
    return true;
}

void WaveformWindow::dropRunBeforeTheRun() {
    m_beforeTheRun.reset();
}

void WaveformWindow::sayRunBeforeTheRunLetGo() {
    m_measurements->setNote(
        QStringLiteral("Calcolo annullato. La corsa mostrata prima è stata lasciata alla sua partenza, per "
                       "dare la sua memoria al calcolo: premi \"Grafici\" per rifarla."));
}

TraceStatus WaveformWindow::showRun(RunRecord run) {
    const TraceStatus drawing = m_view->show(run);
    if (drawing != TraceStatus::Completed) {
        return drawing;
    }
    m_readOut->setRun(run);
    m_exact->setRun(run);
    m_measurements->setRun(run);
    m_tuning->setRun(run);
    updateActions();
    if (m_view->keepViewBox()->isChecked() && m_viewSeconds) {
        keepViewOf(*run);
    }
    return drawing;
}

void WaveformWindow::placeTuningPanel() {
    if (m_tuning->isVisible()) {
        return;  // where the user left it
    }
    m_tuning->adjustSize();
    const QSize outer = m_tuning->frameGeometry().size().expandedTo(m_tuning->size() + QSize(2, 24));
    const QRect window = frameGeometry();
    const QRect plot(plotArea()->mapToGlobal(QPoint(0, 0)), plotArea()->size());
    // Under the window's right end where the screen has room, so that it covers no trace;
    // otherwise over the plot's lower right corner.
    QPoint place(window.right() - outer.width(), window.bottom() + 1);
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (place.y() + outer.height() > room.bottom()) {
            place = QPoint(plot.right() - outer.width() - 8, plot.bottom() - outer.height() - 8);
        }
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() - outer.width())));
        place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - outer.height())));
    }
    m_tuning->move(place);
}

void WaveformWindow::keepViewOf(const SimulatedRun& run) {
    // The interval at the new run's positions, where its displayed periods hold it.
    const double span = DisplayedSeconds(run.NP, run.f);
    const double from = (*m_viewSeconds)[0] / span * 100;
    const double to = (*m_viewSeconds)[1] / span * 100;
    m_viewSeconds.reset();
    if (!std::isfinite(from) || !std::isfinite(to) || from < 0 || to > 100 || !(from < to) || run.N < 2 ||
        run.NP < 1) {
        return;
    }
    setView(Selected(TimeView{}, from, to, NarrowestWidth(run.N, run.NP)));
}

void WaveformWindow::setRunInProgress(bool inProgress) {
    if (inProgress == m_runInProgress) {
        return;
    }
    m_runInProgress = inProgress;
    m_view->setRunInProgress(inProgress);
    updateActions();
}

}  // namespace vantelio
