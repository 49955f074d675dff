#include "ui/waveform/waveform_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/run/run_difference.h"
#include "core/text/number_text.h"
#include "plot/axis_numbers.h"
#include "plot/plot_mapping.h"
#include "plot/sample_cursors.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/look.h"
#include "ui/waveform/comparison_strip.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/waveform_actions.h"

namespace vantelio {
namespace {

// The last three numbers of a row: its role, its slot within the role (the trace buttons and
// the scales in kTraceBands order, the exact figures in their order), its place in the focus
// order.
// clang-format off
constexpr ControlLayout<WaveformWindowRole> kControls[] = {
    {"Picture1", ControlKind::Plot, "", {120, 120, 15015, 9135}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::None, 0, 0},
    {"Picture2", ControlKind::Picture, "", {16440, 4680, 495, 375}, FontRole::Text, Look::Hidden},
    {"Option1", ControlKind::Radio, "Vi(t)", {15360, 1800, 975, 375}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::TraceButton, 0, 1},
    {"Option3", ControlKind::Radio, "Vo(t)", {15360, 5280, 735, 615}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::TraceButton, 1, 2},
    {"Label6", ControlKind::Label, "Max Vo", {15480, 6120, 735, 255}, FontRole::Text, Look::Face},
    {"Label2", ControlKind::Label, "", {16200, 6000, 1815, 375}, FontRole::Text, Look::ValueBox, nullptr, WaveformWindowRole::MaxVoBox, 0, -1},
    {"Label4", ControlKind::Label, "[V]", {18120, 6120, 375, 255}, FontRole::Text, Look::Face},
    {"Label7", ControlKind::Label, "Min Vo", {15480, 6720, 615, 255}, FontRole::Text, Look::Face},
    {"Label3", ControlKind::Label, "", {16200, 6600, 1815, 375}, FontRole::Text, Look::ValueBox, nullptr, WaveformWindowRole::MinVoBox, 0, -1},
    {"Label5", ControlKind::Label, "[V]", {18120, 6720, 375, 255}, FontRole::Text, Look::Face},
    {"Label1", ControlKind::Label, "Sposta il cursore del mouse sulla forma d'onda , comparirà il valore in quel punto",
     {120, 9480, 8655, 375}, FontRole::Symbol, Look::Face, nullptr, WaveformWindowRole::Hint, 0, -1},
    // The measurements of the last period, in the free area below "Min Vo"; a warning about
    // samples too coarse to measure, in the free area above "Vi(t)".
    {"thresholdCaption", ControlKind::Label, "Soglia", {15360, 7260, 840, 255}, FontRole::Text, Look::Face},
    {"threshold", ControlKind::TextBox, "10", {16200, 7200, 1815, 375}, FontRole::Text, Look::ValueBox,
     "Soglia [% di E]", WaveformWindowRole::Threshold, 0, 4},
    {"thresholdUnit", ControlKind::Label, "[% di E]", {18120, 7260, 780, 255}, FontRole::Text, Look::Face},
    {"fallCaption", ControlKind::Label, "Tempo di discesa:", {15360, 7650, 3495, 240}, FontRole::Text, Look::Face},
    {"fallTime", ControlKind::Label, "", {15360, 7890, 3495, 240}, FontRole::Text, Look::Face, "Tempo di discesa", WaveformWindowRole::FallTime, 0, -1},
    {"fallTarget", ControlKind::Label, "", {15360, 8130, 3495, 240}, FontRole::Text, Look::Face, "Obiettivo", WaveformWindowRole::FallTarget, 0, -1},
    {"fallVerdict", ControlKind::Label, "", {15360, 8370, 3495, 240}, FontRole::Text, Look::Face, "Esito", WaveformWindowRole::FallVerdict, 0, -1},
    {"fallTolerance", ControlKind::Label, "", {15360, 8610, 3495, 420}, FontRole::Plain, Look::Face, "Tolleranza", WaveformWindowRole::FallTolerance, 0, -1},
    {"riseCaption", ControlKind::Label, "Tempo di risalita:", {15360, 9060, 3495, 240}, FontRole::Text, Look::Face},
    {"riseTime", ControlKind::Label, "", {15360, 9300, 3495, 240}, FontRole::Text, Look::Face, "Tempo di risalita", WaveformWindowRole::RiseTime, 0, -1},
    {"exactCurve", ControlKind::CheckBox, "Soluzione esatta", {15360, 2280, 3495, 300}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::ExactCurve, 0, 3},
    // Under the measurements: a new run keeps the zoomed interval.
    {"keepView", ControlKind::CheckBox, "Mantieni la vista", {15360, 9600, 3495, 300}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::KeepView, 0, 6},
    // The exact solution's figures, between "Soluzione esatta" and "Vo(t)"; where the window is
    // too low for them, the measurements below take their place.
    {"exactFall", ControlKind::Label, "", {15360, 2640, 3495, 420}, FontRole::Plain, Look::Face, nullptr, WaveformWindowRole::ExactFigure, 0, -1},
    {"exactRise", ControlKind::Label, "", {15360, 3060, 3495, 420}, FontRole::Plain, Look::Face, nullptr, WaveformWindowRole::ExactFigure, 1, -1},
    {"exactDeviation", ControlKind::Label, "", {15360, 3480, 3495, 630}, FontRole::Plain, Look::Face, nullptr, WaveformWindowRole::ExactFigure, 2, -1},
    {"timeConstant", ControlKind::Label, "", {15360, 4110, 3495, 420}, FontRole::Plain, Look::Face, nullptr, WaveformWindowRole::ExactFigure, 3, -1},
    {"targetCapacitance", ControlKind::Label, "", {15360, 4530, 2280, 630}, FontRole::Plain, Look::Face, nullptr, WaveformWindowRole::ExactFigure, 4, -1},
    {"useCapacitance", ControlKind::Button, "Usa questo C", {17700, 4560, 1155, 345}, FontRole::Text, Look::Verification, nullptr, WaveformWindowRole::UseCapacitance, 0, 5},
    {"samplingWarning", ControlKind::Label, "", {15360, 120, 3495, 1620}, FontRole::Plain, Look::Face, "Avviso sui campioni", WaveformWindowRole::SamplingWarning, 0, -1},
    // The range of a zoomed plot right of the hint line; the times of the bottom edge's tick
    // marks right under the plot; each band's scale, placed over the plot by the plot view.
    {"timeRange", ControlKind::Label, "", {9000, 9480, 6135, 375}, FontRole::Symbol, Look::Face, nullptr, WaveformWindowRole::TimeRange, 0, -1},
    {"timeAxis", ControlKind::Label, "", {120, 9255, 15015, 225}, FontRole::Plain, Look::Face, "Asse dei tempi", WaveformWindowRole::TimeAxis, 0, -1},
    {"viScale", ControlKind::Label, "", {0, 0, 1200, 210}, FontRole::Plain, Look::Face, "Scala di Vi", WaveformWindowRole::Scale, 0, -1},
    {"voScale", ControlKind::Label, "", {0, 0, 1200, 210}, FontRole::Plain, Look::Face, "Scala di Vo", WaveformWindowRole::Scale, 1, -1},
};
// clang-format on

constexpr TwipsRect kClientArea{0, 0, 18930, 10005};
constexpr TwipsRect kPlotRect{120, 120, 15015, 9135};
// The controls right of the plot start at this x; from this y on (Option3 and below) they may
// move up, down to just under "Soluzione esatta", where the window is lower than the designer's.
constexpr int kRightColumn = 15360;
constexpr int kRightLower = 5280;
constexpr int kRightUpperEnd = 2280 + 300 + 60;  // under "Soluzione esatta"

}  // namespace

std::span<const ControlLayout<WaveformWindowRole>> WaveformWindowControls() {
    return kControls;
}

WaveformWindow::WaveformWindow() : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The read-out is read while the user works in the main window: its tooltip shows whether
    // or not this window is the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    m_form = SetUpResizableWindow(this, QStringLiteral("Forme d'onda reali"), kClientArea);

    // Each control into its place: the typed members by role, the focus order by tab.
    std::array<QWidget*, std::size(kControls)> focusOrder{};
    const PixelRect plot = ToPixels(kPlotRect);
    for (const ControlLayout<WaveformWindowRole>& control : kControls) {
        QWidget* widget = nullptr;
        if (control.kind == ControlKind::Plot) {
            m_plot = new PlotArea(m_form);
            m_plot->setObjectName(QString::fromLatin1(control.name));
            m_plot->setAccessibleName(QStringLiteral("Forme d'onda Vi(t) e Vo(t)"));
            widget = m_plot;
        } else if (control.role == WaveformWindowRole::TimeAxis) {
            m_timeAxis = new TimeAxisLabel(m_form);
            m_timeAxis->setObjectName(QString::fromLatin1(control.name));
            m_timeAxis->setAccessibleName(QString::fromUtf8(control.accessibleName));
            m_timeAxis->setFont(WindowFont(control.font));
            widget = m_timeAxis;
        } else {
            widget = CreateControl(m_form, control.control());
        }
        const PixelRect r = ToPixels(control.rect);
        widget->setGeometry(r.x, r.y, r.width, r.height);
        switch (control.role) {
            case WaveformWindowRole::TraceButton:
                m_radios.at(static_cast<std::size_t>(control.slot)) = As<QRadioButton>(widget);
                break;
            case WaveformWindowRole::MaxVoBox:
                m_maxVo = As<QLabel>(widget);
                break;
            case WaveformWindowRole::MinVoBox:
                m_minVo = As<QLabel>(widget);
                break;
            case WaveformWindowRole::Threshold:
                m_threshold = As<QLineEdit>(widget);
                break;
            case WaveformWindowRole::FallTime:
                m_fallTime = As<QLabel>(widget);
                break;
            case WaveformWindowRole::FallTarget:
                m_fallTarget = As<QLabel>(widget);
                break;
            case WaveformWindowRole::FallVerdict:
                m_fallVerdict = As<QLabel>(widget);
                break;
            case WaveformWindowRole::FallTolerance:
                m_fallTolerance = As<QLabel>(widget);
                break;
            case WaveformWindowRole::RiseTime:
                m_riseTime = As<QLabel>(widget);
                break;
            case WaveformWindowRole::SamplingWarning:
                m_samplingWarning = As<QLabel>(widget);
                break;
            case WaveformWindowRole::TimeRange:
                m_timeRange = As<QLabel>(widget);
                m_timeRange->setAutoFillBackground(false);
                m_timeRange->setAlignment(Qt::AlignRight | Qt::AlignTop);
                break;
            case WaveformWindowRole::Hint:
                m_hint = As<QLabel>(widget);
                m_hint->setAccessibleDescription(QString::fromUtf8(control.text));
                break;
            case WaveformWindowRole::TimeAxis:
                break;
            case WaveformWindowRole::ExactFigure:
                m_exactLabels.at(static_cast<std::size_t>(control.slot)) = As<QLabel>(widget);
                break;
            case WaveformWindowRole::UseCapacitance:
                m_useCapacitance = As<QPushButton>(widget);
                break;
            case WaveformWindowRole::ExactCurve:
                m_exactCurve = As<QCheckBox>(widget);
                m_exactCurve->setChecked(true);
                break;
            case WaveformWindowRole::KeepView:
                m_keepView = As<QCheckBox>(widget);
                break;
            case WaveformWindowRole::Scale:
                m_scales.at(static_cast<std::size_t>(control.slot)) = As<QLabel>(widget);
                continue;  // over the plot, placed by the plot view
            case WaveformWindowRole::None:
                break;
        }
        if (control.tab >= 0) {
            focusOrder.at(static_cast<std::size_t>(control.tab)) = widget;
        }
        Anchor anchor = Anchor::Bottom;
        if (control.kind == ControlKind::Plot) {
            anchor = Anchor::Plot;
        } else if (control.rect.left >= kRightColumn) {
            const bool exactFigure = control.role == WaveformWindowRole::ExactFigure ||
                                     control.role == WaveformWindowRole::UseCapacitance;
            anchor = control.rect.top >= kRightLower
                         ? Anchor::RightLower
                         : (exactFigure ? Anchor::RightYielding : Anchor::RightTop);
        } else if (control.role == WaveformWindowRole::TimeAxis) {
            anchor = Anchor::BelowPlot;
        } else if (control.rect.left >= kPlotRect.left + kPlotRect.width / 2) {
            anchor = Anchor::BottomRight;
        }
        m_placed.push_back({widget, r, anchor});
    }
    auto* group = new QButtonGroup(this);  // neither selected until the read-out or the user picks one
    for (std::size_t k = 0; k < kTraceBands.size(); ++k) {
        const TraceBand& band = kTraceBands[k];
        QRadioButton* radio = m_radios[k];
        QPalette palette = radio->palette();
        palette.setColor(QPalette::WindowText, ColourOf(band));
        palette.setColor(QPalette::ButtonText, ColourOf(band));
        radio->setPalette(palette);
        group->addButton(radio);
    }
    SetFocusOrder(focusOrder);
    m_plot->setFocus();

    // The parts.
    m_view = new PlotView(m_plot, {m_timeRange, m_timeAxis, m_scales}, this);
    m_measurements = new MeasurementPanel({m_threshold, m_fallTime, m_fallTarget, m_fallVerdict,
                                           m_fallTolerance, m_riseTime, m_samplingWarning},
                                          this);
    m_actions = new WaveformActions(
        this, m_plot, [this] { return figure(); }, [this] { return m_view->run(); });
    m_actions->passShortcutsThrough(m_threshold);
    m_exact = new ExactFigures({m_exactLabels[0], m_exactLabels[1], m_exactLabels[2], m_exactLabels[3],
                                m_exactLabels[4], m_useCapacitance},
                               this);
    connect(m_measurements, &MeasurementPanel::levelShown, m_exact, &ExactFigures::setLevel);
    connect(m_exact, &ExactFigures::capacitanceChosen, this, &WaveformWindow::capacitanceChosen);

    connect(m_plot, &PlotArea::cursorMoved, this, &WaveformWindow::onCursorMoved);
    connect(m_view, &PlotView::labelsWritten, this, &WaveformWindow::fitHint);
    connect(m_exactCurve, &QCheckBox::toggled, m_view, &PlotView::setExactCurveShown);
    connect(m_measurements, &MeasurementPanel::levelChanged, m_view, &PlotView::setLevel);
    m_view->setLevel(m_measurements->threshold());
    connect(m_view, &PlotView::traceSelected, this,
            [this](Trace trace) { radioButton(trace)->setChecked(true); });
    // Zoom requests of the plot, in positions across its drawing area.
    connect(m_plot, &PlotArea::zoomRequested, this, [this](double across, double factor) {
        if (m_view->canZoom()) {
            setView(ZoomedAround(view(), across, factor, NarrowestWidth(run()->N, run()->NP)));
        }
    });
    connect(m_plot, &PlotArea::panRequested, this, [this](double share) {
        if (m_view->canZoom()) {
            setView(Panned(view(), share));
        }
    });
    connect(m_plot, &PlotArea::intervalSelected, this, [this](double a, double b) {
        if (m_view->canZoom()) {
            setView(Selected(view(), a, b, NarrowestWidth(run()->N, run()->NP)));
        }
    });
    connect(m_plot, &PlotArea::wholeRequested, this, [this] {
        if (m_view->canZoom()) {
            setView({});
        }
    });

    // Comparing: the references, kept from the plot's menu, and the two cursors.
    m_strip = new ComparisonStrip(m_form);
    m_stripDelay = new QTimer(this);
    m_keepReference = new QAction(QStringLiteral("Tieni come riferimento"), this);
    m_keepReference->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_keepReference->setShortcutContext(Qt::WindowShortcut);
    m_removeReferences = new QAction(QStringLiteral("Rimuovi riferimenti"), this);
    m_designCurve = new QAction(QStringLiteral("Curva di progetto..."), this);
    m_designCurve->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    m_designCurve->setShortcutContext(Qt::WindowShortcut);
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    auto* beforeTheCurve = new QAction(this);
    beforeTheCurve->setSeparator(true);
    for (QAction* action : {separator, m_keepReference, m_removeReferences, beforeTheCurve, m_designCurve}) {
        addAction(action);
        m_plot->addAction(action);
    }
    connect(m_designCurve, &QAction::triggered, this, [this] {
        if (run() != nullptr && !m_runInProgress) {
            emit designCurveRequested();
        }
    });
    connect(m_keepReference, &QAction::triggered, m_view, &PlotView::keepAsReference);
    connect(m_removeReferences, &QAction::triggered, m_view, &PlotView::removeReferences);
    connect(m_plot, &PlotArea::clicked, this, [this](double across, bool shift) {
        m_stripDelay->start();
        m_view->placeCursor(shift ? CursorName::B : CursorName::A, across);
    });
    connect(m_plot, &PlotArea::cursorStepRequested, this, [this](bool cursorB, int steps) {
        m_view->stepCursor(cursorB ? CursorName::B : CursorName::A, steps);
    });
    connect(m_plot, &PlotArea::cursorsRemoved, m_view, &PlotView::removeCursors);
    // A double-click shows the whole plot: its first click places no cursor after all. The
    // strip that a click's cursor brings waits for the double-click time, so that the plot does
    // not shrink and grow back under a double-click.
    connect(m_plot, &PlotArea::doubleClicked, m_view, &PlotView::undoCursorPlacement);
    m_stripDelay->setSingleShot(true);
    m_stripDelay->setInterval(QApplication::doubleClickInterval());
    connect(m_stripDelay, &QTimer::timeout, this, &WaveformWindow::updateComparison);

    connect(m_view, &PlotView::comparisonChanged, this, &WaveformWindow::updateComparison);

    // Smaller than the designer's size only where the screen needs it: the plot keeps at least
    // kSmallestPlot, and the controls right of it move up no further than under "Soluzione esatta".
    const PixelRect client = ToPixels(kClientArea);
    const int lowerRight = TwipsToPixels(kClientArea.height - kRightLower);
    m_smallestHeight = std::max(kSmallestPlot.height() + client.height - plot.height,
                                TwipsToPixels(kRightUpperEnd) + lowerRight);
    setMinimumSize(std::max(kSmallestPlot.width() + client.width - plot.width, 0), m_smallestHeight);
    updateActions();
}

WaveformWindow::~WaveformWindow() = default;

void WaveformWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void WaveformWindow::placeControls() {
    const PixelRect client = ToPixels(kClientArea);
    const int dw = m_form->width() - client.width;
    const int dh = m_form->height() - client.height;
    const int mostUp = TwipsToPixels(kRightLower - kRightUpperEnd);
    const int lowerDy = std::clamp(dh, -mostUp, 0);
    // The comparison strip, while shown, takes its height from the plot's bottom.
    const int strip = m_strip != nullptr && !m_strip->isHidden() ? m_strip->preferredHeight() : 0;
    for (const Placed& p : m_placed) {
        QRect r(p.base.x, p.base.y, p.base.width, p.base.height);
        switch (p.anchor) {
            case Anchor::Plot:
                r.setSize({p.base.width + dw, p.base.height + dh - strip});
                break;
            case Anchor::RightTop:
            case Anchor::RightYielding:
                r.translate(dw, 0);
                break;
            case Anchor::RightLower:
                r.translate(dw, lowerDy);
                break;
            case Anchor::Bottom:
                r.translate(0, dh);
                break;
            case Anchor::BottomRight:
                r.translate(dw, dh);
                break;
            case Anchor::BelowPlot:
                r.translate(0, dh - strip);
                r.setWidth(p.base.width + dw);
                if (strip > 0) {
                    m_strip->setGeometry(r.left(), r.bottom() + 1, r.width(), strip);
                }
                break;
        }
        if (p.widget->geometry() != r) {
            p.widget->setGeometry(r);
        }
    }
    // The exact figures give way to the measurements moved up under them.
    const int lowerTop = TwipsToPixels(kRightLower) + lowerDy;
    bool room = true;
    for (const Placed& p : m_placed) {
        if (p.anchor == Anchor::RightYielding && p.widget != m_useCapacitance) {
            const bool fits = p.base.y + p.base.height <= lowerTop;
            p.widget->setVisible(fits);
            room = room && fits;
        }
    }
    if (m_exact != nullptr) {
        m_exact->setRoom(room);
    }
    fitHint();
}

void WaveformWindow::fitHint() {
    // The hint line gives way to the zoomed range where the window is too narrow for both; the
    // range's label, empty while the whole plot is shown, covers nothing then.
    const QString hint = m_hint->accessibleDescription();
    int room = m_hint->width();
    if (!m_timeRange->text().isEmpty()) {
        const int rangeLeft = m_timeRange->x() + m_timeRange->width() -
                              m_timeRange->fontMetrics().horizontalAdvance(m_timeRange->text()) - 3;
        room = std::min(room, rangeLeft - m_hint->x() - 8);
    }
    const QString shown = m_hint->fontMetrics().elidedText(hint, Qt::ElideRight, std::max(0, room));
    if (m_hint->text() != shown) {
        m_hint->setText(shown);
    }
}

QLabel* WaveformWindow::timeAxisLabel() const {
    return m_timeAxis;
}

QLabel* WaveformWindow::scaleLabel(Trace trace) const {
    return trace == Trace::Vi ? m_scales[0] : m_scales[1];
}

QAction* WaveformWindow::copyAction() const {
    return m_actions->copy();
}
QAction* WaveformWindow::saveAction() const {
    return m_actions->save();
}
QAction* WaveformWindow::exportAction() const {
    return m_actions->exportData();
}
QAction* WaveformWindow::printAction() const {
    return m_actions->print();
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
    m_actions->setAvailable(run() != nullptr && !m_runInProgress);
    if (m_keepReference != nullptr) {
        m_keepReference->setEnabled(run() != nullptr && !m_runInProgress);
        m_designCurve->setEnabled(run() != nullptr && !m_runInProgress);
        m_removeReferences->setEnabled(!m_view->references().empty());
    }
}

std::uint64_t WaveformWindow::referenceBytes() const {
    return m_view->referenceBytes();
}

void WaveformWindow::updateComparison() {
    const RunRecord& shown = run();
    const std::vector<PlotView::Reference>& references = m_view->references();
    if (shown) {
        // Each reference by what differs from the run shown; the newest first, as it is darkest.
        const std::string separator = DecimalSeparator();
        const BandScales scales = m_view->scalesWith(*shown);
        std::vector<LegendRow> rows;
        for (std::size_t k = references.size(); k-- > 0;) {
            const TraceLook look = m_view->referenceLook(k, scales);
            rows.push_back({{ColourOf(look.inks[0], Qt::black), ColourOf(look.inks[1], Qt::black)},
                            QString::fromStdString(DifferenceText(*references[k].run, *shown, separator))});
        }
        m_strip->setLegend(rows);
        const CursorPanelTexts texts = CursorTexts(*shown, m_view->cursorSample(CursorName::A),
                                                   m_view->cursorSample(CursorName::B), separator);
        m_strip->setCursorTexts(&texts);
    } else {
        m_strip->setCursorTexts(nullptr);
    }
    // Shown while there is something to compare, also through a run, so that the plot keeps
    // its size; the window grows where it is at its smallest.
    const bool wanted = !references.empty() || m_view->hasCursors();
    if (wanted && m_strip->isHidden() && references.empty() && m_stripDelay->isActive()) {
        return;  // a click's cursor: shown once no double-click came
    }
    if (wanted == m_strip->isHidden()) {
        m_strip->setVisible(wanted);
        setMinimumHeight(m_smallestHeight + (wanted ? m_strip->preferredHeight() : 0));
        placeControls();
    }
    updateActions();
}

FigureSource WaveformWindow::figure() {
    FigureSource source;
    source.run = run();
    source.view = view();
    source.extrema = view().whole() ? nullptr : m_view->zoomExtrema();
    const PlotGeometry g = m_plot->plotGeometry();
    source.plotPixels = QSize(g.width, g.height);
    source.notes = m_measurements->lines();
    if (m_exactCurve->isChecked()) {
        source.exactLevel = m_measurements->threshold();
    }
    if (!m_timeRange->text().isEmpty()) {
        source.notes << QStringLiteral("mostrato ") + m_timeRange->text();
    }
    // The comparison: the references with their legend, the cursors with their figures.
    source.references = m_view->references();
    source.legend = m_strip->legend()->rows();
    for (const PlotArea::Mark& mark : m_plot->marks()) {
        source.marks.push_back({mark.across, mark.name});
    }
    if (m_view->cursorSample(CursorName::A) || m_view->cursorSample(CursorName::B)) {
        source.notes << m_strip->cursorText(0) << m_strip->cursorText(1)
                     << QStringList{m_strip->cursorText(2), m_strip->cursorText(3), m_strip->cursorText(4)}
                            .join(QStringLiteral(" ; "));
    }
    return source;
}

QRadioButton* WaveformWindow::radioButton(Trace trace) const {
    return trace == Trace::Vi ? m_radios[0] : m_radios[1];
}

Trace WaveformWindow::selectedTrace() const {
    for (std::size_t k = 0; k < kTraceBands.size(); ++k) {
        if (m_radios[k]->isChecked()) {
            return kTraceBands[k].trace;
        }
    }
    return Trace::None;
}

void WaveformWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}

void WaveformWindow::clearPlot() {
    m_view->clear();
    m_maxVo->clear();
    m_minVo->clear();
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

TraceStatus WaveformWindow::showRun(RunRecord run) {
    const TraceStatus drawing = m_view->show(run);
    if (drawing != TraceStatus::Completed) {
        return drawing;
    }
    const std::string separator = DecimalSeparator();
    m_maxVo->setText(QString::fromStdString(FormatNumber(run->MaxVo, NumberPattern::Scientific3, separator)));
    m_minVo->setText(QString::fromStdString(FormatNumber(run->MinVo, NumberPattern::Scientific3, separator)));
    m_exact->setRun(run);
    m_measurements->setRun(run);
    updateActions();
    if (m_keepView->isChecked() && m_viewSeconds) {
        keepViewOf(*run);
    }
    return drawing;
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

void WaveformWindow::onCursorMoved(float x, float y) {
    m_view->cursorMoved(x, y, selectedTrace());
}

}  // namespace vantelio
