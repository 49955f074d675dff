/*
 * Builds the waveform window from a table of controls and keeps its plot, value boxes, edge
 * measurements and read-out in step with one run record, m_run. A run comes in through beginRun,
 * which clears the window, and showRun, which draws the traces and stores the record only once
 * they are drawn. From then on mouse movements go through onCursorMoved to the tooltip and the
 * plot's description, zoom requests through setView to redraw, and edits of the threshold to
 * measure. Methods that read the run handle a null m_run or are called behind a check of it.
 * Clearing must come before showing, because showRun resets neither the view nor the cached
 * extrema.
 */
#include "ui/waveform_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolTip>

#include "core/edge_measurement.h"
#include "core/number_text.h"
#include "core/threshold_input.h"
#include "plot/cursor_readout.h"
#include "plot/plot_drawing.h"
#include "plot/plot_mapping.h"
#include "ui/decimal_separator.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/plot_area.h"
#include "ui/result_files.h"

namespace vantelio {
namespace {

// The last three numbers of a row: its role, its slot within the role (the trace buttons in
// kTraceBands order), its place in the focus order.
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
     {120, 9480, 8655, 375}, FontRole::Symbol, Look::Face},
    // The measurements of the last period, in the free area below "Min Vo", and the time range of
    // a zoomed plot right of the hint line.
    {"thresholdCaption", ControlKind::Label, "Soglia", {15360, 7260, 840, 255}, FontRole::Text, Look::Face},
    {"threshold", ControlKind::TextBox, "10", {16200, 7200, 1815, 375}, FontRole::Text, Look::ValueBox,
     "Soglia [% di E]", WaveformWindowRole::Threshold, 0, 3},
    {"thresholdUnit", ControlKind::Label, "[% di E]", {18120, 7260, 780, 255}, FontRole::Text, Look::Face},
    {"fallCaption", ControlKind::Label, "Tempo di discesa:", {15360, 7740, 3495, 255}, FontRole::Text, Look::Face},
    {"fallTime", ControlKind::Label, "", {15360, 7995, 3495, 255}, FontRole::Text, Look::Face, "Tempo di discesa", WaveformWindowRole::FallTime, 0, -1},
    {"fallTarget", ControlKind::Label, "", {15360, 8250, 3495, 255}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::FallTarget, 0, -1},
    {"fallVerdict", ControlKind::Label, "", {15360, 8505, 3495, 255}, FontRole::Text, Look::Face, nullptr, WaveformWindowRole::FallVerdict, 0, -1},
    {"riseCaption", ControlKind::Label, "Tempo di risalita:", {15360, 8820, 3495, 255}, FontRole::Text, Look::Face},
    {"riseTime", ControlKind::Label, "", {15360, 9075, 3495, 255}, FontRole::Text, Look::Face, "Tempo di risalita", WaveformWindowRole::RiseTime, 0, -1},
    {"timeRange", ControlKind::Label, "", {9000, 9480, 6135, 375}, FontRole::Symbol, Look::Face, nullptr, WaveformWindowRole::TimeRange, 0, -1},
};
// clang-format on

constexpr TwipsRect kClientArea{0, 0, 18930, 10005};

}  // namespace

// The span refers to the constant table itself, so it stays valid for the life of the program and
// can be read without a window.
std::span<const ControlLayout<WaveformWindowRole>> WaveformWindowControls() {
    return kControls;
}

// Makes the controls in one pass over the table, then wires them. The typed members are filled by
// role during that pass, so the colouring, the focus order and the connections have to come after
// the loop: they use m_radios, m_plot and m_threshold.
WaveformWindow::WaveformWindow() : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The read-out is read while the user works in the main window: its tooltip shows whether
    // or not this window is the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    m_form = SetUpWindow(this, QStringLiteral("Forme d'onda reali"), kClientArea);

    // Each control into its place: the typed members by role, the focus order by tab.
    std::array<QWidget*, std::size(kControls)> focusOrder{};
    // The order of the rows is the order in which the widgets are created under m_form; the focus
    // order is separate and comes from the tab numbers.
    for (const ControlLayout<WaveformWindowRole>& control : kControls) {
        QWidget* widget = nullptr;
        // The plot is a PlotArea, so it is made here and given its name and geometry by hand;
        // CreateControl makes the other rows.
        if (control.kind == ControlKind::Plot) {
            m_plot = new PlotArea(m_form);
            m_plot->setObjectName(QString::fromLatin1(control.name));
            m_plot->setAccessibleName(QStringLiteral("Forme d'onda Vi(t) e Vo(t)"));
            const PixelRect r = ToPixels(control.rect);
            m_plot->setGeometry(r.x, r.y, r.width, r.height);
            widget = m_plot;
        } else {
            widget = CreateControl(m_form, control.control());
        }
        switch (control.role) {
            case WaveformWindowRole::TraceButton:
                // The slot is the index into m_radios and has to match kTraceBands, since the
                // colouring below and selectedTrace pair the two by index. A slot beyond the array
                // throws from at() instead of writing outside it.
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
            case WaveformWindowRole::RiseTime:
                m_riseTime = As<QLabel>(widget);
                break;
            case WaveformWindowRole::TimeRange:
                m_timeRange = As<QLabel>(widget);
                break;
            case WaveformWindowRole::None:
                break;
        }
        // A tab of -1 keeps a control out of the focus order. In this table the plot has 0,
        // "Vi(t)" 1, "Vo(t)" 2 and the threshold 3, and places without a control stay null. Two
        // rows with the same tab would leave only the later one in the order.
        if (control.tab >= 0) {
            focusOrder.at(static_cast<std::size_t>(control.tab)) = widget;
        }
    }
    // The group is exclusive, as a QButtonGroup is by default: checking one trace button from
    // code, as onCursorMoved does, unchecks the other.
    auto* group = new QButtonGroup(this);  // neither selected until the read-out or the user picks one
    for (std::size_t k = 0; k < kTraceBands.size(); ++k) {
        const TraceBand& band = kTraceBands[k];
        QRadioButton* radio = m_radios[k];
        QPalette palette = radio->palette();
        // Both text roles get the trace's colour, so the caption shows it whichever of the two the
        // style paints with.
        palette.setColor(QPalette::WindowText, ColourOf(band));
        palette.setColor(QPalette::ButtonText, ColourOf(band));
        radio->setPalette(palette);
        group->addButton(radio);
    }

    SetFocusOrder(focusOrder);
    m_plot->setFocus();
    connect(m_plot, &PlotArea::cursorMoved, this, &WaveformWindow::onCursorMoved);
    connect(m_threshold, &QLineEdit::textEdited, this, &WaveformWindow::thresholdEdited);
    connect(m_threshold, &QLineEdit::editingFinished, this, &WaveformWindow::thresholdFinished);

    // Zoom requests of the plot, in positions across its drawing area.
    connect(m_plot, &PlotArea::zoomRequested, this, [this](double across, double factor) {
        // canZoom also vouches for m_run, which is dereferenced in the next call. A request that
        // arrives with no run, or during one, is dropped and not kept for later.
        if (canZoom()) {
            setView(ZoomedAround(m_view, across, factor, NarrowestWidth(m_run->N, m_run->NP)));
        }
    });
    connect(m_plot, &PlotArea::panRequested, this, [this](double share) {
        if (canZoom()) {
            setView(Panned(m_view, share));
        }
    });
    connect(m_plot, &PlotArea::intervalSelected, this, [this](double a, double b) {
        if (canZoom()) {
            setView(Selected(m_view, a, b, NarrowestWidth(m_run->N, m_run->NP)));
        }
    });
    connect(m_plot, &PlotArea::wholeRequested, this, [this] {
        if (canZoom()) {
            // A default TimeView stands for the whole time axis; clearPlot resets m_view to the
            // same value.
            setView({});
        }
    });

    // What leaves the window.
    const auto action = [this](const QString& text, const QKeySequence& keys, auto slot) {
        // Makes one command of the window. The run is checked when the action is triggered, so the
        // slots given below may dereference m_run without a test of their own.
        auto* a = new QAction(text, this);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        // A shortcut can reach a disabled action's slot through a queued trigger: every slot checks.
        connect(a, &QAction::triggered, this, [this, slot] {
            if (m_run && !m_runInProgress) {
                slot();
            }
        });
        // The action is added twice for two purposes: on the window it makes the shortcut work, on
        // the plot it makes the entry of the context menu, which Qt::ActionsContextMenu builds
        // from the plot's own actions.
        addAction(a);
        m_plot->addAction(a);
        return a;
    };
    m_copy = action(QStringLiteral("Copia immagine"), QKeySequence(Qt::CTRL | Qt::Key_C),
                    [this] { CopyFigure(figure()); });
    m_save = action(QStringLiteral("Salva immagine..."), QKeySequence(Qt::CTRL | Qt::Key_S),
                    [this] { SaveFigure(this, figure()); });
    m_export = action(QStringLiteral("Esporta dati..."), QKeySequence(Qt::CTRL | Qt::Key_E),
                      [this] { ExportSamples(this, *m_run); });
    m_print = action(QStringLiteral("Stampa..."), QKeySequence(Qt::CTRL | Qt::Key_P),
                     [this] { PrintFigure(this, figure()); });
    m_plot->setContextMenuPolicy(Qt::ActionsContextMenu);
    // No run is shown yet, so this leaves the four actions disabled until showRun.
    updateActions();
}

// Depends on m_run and m_runInProgress alone, so it has to be called after either changes:
// clearPlot, showRun and setRunInProgress do so.
void WaveformWindow::updateActions() {
    const bool completed = m_run != nullptr && !m_runInProgress;
    for (QAction* a : {m_copy, m_save, m_export, m_print}) {
        a->setEnabled(completed);
    }
}

// Builds the extrema at the first zoomed drawing or figure and keeps them for later ones of the
// same run. A run must be shown. The reference holds until clearPlot resets m_extrema, which it
// has to do so that a new run is not drawn with the old run's extrema.
const SampleExtrema& WaveformWindow::extrema() {
    if (!m_extrema) {
        m_extrema.emplace(m_run);
    }
    return *m_extrema;
}

FigureSource WaveformWindow::figure() {
    FigureSource source;
    source.run = m_run;
    source.view = m_view;
    // A whole view needs no extrema, so none are built for it. Otherwise the figure holds a
    // pointer into m_extrema and must be used before the plot is next cleared.
    source.extrema = m_view.whole() ? nullptr : &extrema();
    const PlotGeometry g = m_plot->plotGeometry();
    source.plotPixels = QSize(g.width, g.height);
    return source;
}

// Whatever is not Trace::Vi gives the second button, Trace::None included, so callers test for
// None first.
QRadioButton* WaveformWindow::radioButton(Trace trace) const {
    return trace == Trace::Vi ? m_radios[0] : m_radios[1];
}

// Gives Trace::None while neither button is checked, which is the state of a new window until the
// pointer or the user picks a trace.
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
    // Qt deletes a window with WA_DeleteOnClose only after this handler has returned, so a slot
    // connected directly to closed() still finds the object alive.
    emit closed();
}

// Returns the window to the state without a run. m_run is reset before the calls at the end
// because measure, updateDescription and updateActions read it and blank or disable what they
// manage when it is null. The run kept by beginRun is left alone.
void WaveformWindow::clearPlot() {
    m_plot->clear();
    m_maxVo->clear();
    m_minVo->clear();
    m_run.reset();
    m_target.reset();
    m_extrema.reset();
    // Assigned directly and not through setView, which would redraw a zoomed plot; the plot has
    // just been cleared and is to stay so.
    m_view = {};
    m_plot->setZoomed(false);
    m_timeRange->clear();
    hideReadout();
    measure();
    updateDescription();
    updateActions();
}

void WaveformWindow::beginRun(bool keep) {
    // A run kept by an earlier call is dropped even when keep is false, so that a later cancel
    // cannot bring back an outdated one.
    m_beforeTheRun.reset();
    if (keep && m_run) {
        // Copied before clearPlot, which resets the run, its target and the view.
        m_beforeTheRun = KeptRun{m_run, m_target, m_view};
    }
    clearPlot();
}

bool WaveformWindow::showRunBeforeTheRun() {
    if (!m_beforeTheRun) {
        return false;
    }
    // Moved into a local first, so the kept run is used up whether or not the drawing succeeds; a
    // second call returns false.
    KeptRun kept = std::move(*m_beforeTheRun);
    m_beforeTheRun.reset();
    clearPlot();
    {
        // showRun draws only the traces, so the ticks and zero lines go down first. The inner
        // block ends this drawing before showRun opens its own on the same plot.
        PlotArea::Drawing axes(*m_plot);
        DrawTicksAndZeroLines(axes);
    }
    if (showRun(std::move(kept.run), kept.target) != TraceStatus::Completed) {
        return false;  // it was drawn once: not reached
    }
    // showRun has drawn the whole axis. A zoomed view is restored by the redraw in setView; a
    // whole one equals the current view and costs nothing.
    setView(kept.view);
    return true;
}

void WaveformWindow::dropRunBeforeTheRun() {
    m_beforeTheRun.reset();
}

// Expects a cleared plot. On a failed drawing it returns before touching any member, so after
// clearPlot the window still counts as showing no run, whatever part of the traces was painted.
TraceStatus WaveformWindow::showRun(RunRecord run, const std::optional<DesignTarget>& target) {
    TraceStatus drawing = TraceStatus::Completed;
    {
        PlotArea::Drawing canvas(*m_plot);
        drawing = DrawTraces(canvas, *run).status;
    }
    if (drawing != TraceStatus::Completed) {
        return drawing;
    }
    m_run = std::move(run);
    m_target = target;
    // The read-out's text comes back with a run, until the next mouse movement.
    m_plot->setToolTip(m_toolTipBeforeTheRun);
    updateDescription();
    const std::string separator = DecimalSeparator();
    m_maxVo->setText(
        QString::fromStdString(FormatNumber(m_run->MaxVo, NumberPattern::Scientific3, separator)));
    m_minVo->setText(
        QString::fromStdString(FormatNumber(m_run->MinVo, NumberPattern::Scientific3, separator)));
    // Needs m_run and m_target in place. While a run is still marked as in progress it blanks the
    // labels instead of filling them.
    measure();
    updateActions();
    return drawing;
}

// Takes a level from outside as both the current and the accepted one. QLineEdit emits textEdited
// only for the user's typing, so setText does not reach thresholdEdited and the measuring is asked
// for here.
void WaveformWindow::setThreshold(double percent, int designSerial) {
    m_designSerial = designSerial;
    m_thresholdPercent = percent;
    m_acceptedPercent = percent;
    m_threshold->setText(QString::number(percent, 'g', 15));
    measure();
}

void WaveformWindow::thresholdEdited(const QString& text) {
    // A level that is already acceptable measures at once; the others wait for the end of the
    // editing, which names what is wrong.
    const std::string utf8 = text.toStdString();
    // The empty callback swallows the message, so half-typed text raises no box at each key.
    // m_acceptedPercent is not touched: with 10 accepted and 25 typed, the times are measured at
    // 25, but 10 remains the level to go back to.
    const std::optional<double> p = ReadThreshold(utf8, [](std::string_view) {});
    if (p) {
        m_thresholdPercent = *p;
        measure();
    }
}

void WaveformWindow::thresholdFinished() {
    if (m_checkingThreshold) {
        return;  // the message box took the focus
    }
    // Qt emits editingFinished on Return and again when the field loses the focus, as it does to a
    // message box opened by the check below. The flag makes that nested call return at once, so
    // one bad entry is reported once.
    m_checkingThreshold = true;
    const std::string utf8 = m_threshold->text().toStdString();
    const std::optional<double> p = ReadThreshold(utf8, CoreShowMessage());
    if (p) {
        m_thresholdPercent = *p;
        m_acceptedPercent = *p;
    } else {
        // Back to the level accepted before this editing, whatever was typed on the way.
        m_thresholdPercent = m_acceptedPercent;
        m_threshold->setText(QString::number(m_acceptedPercent, 'g', 15));
    }
    measure();
    m_checkingThreshold = false;
}

// Fills or blanks the four measurement labels from the run, the target and m_thresholdPercent. It
// is run again whenever the run or the level changes, and keeps no results between calls.
void WaveformWindow::measure() {
    const auto show = [](QLabel* label, const QString& text, const QString& description) {
        label->setText(text);
        label->setAccessibleDescription(description);
    };
    // Takes away the green or red of the previous verdict before anything else, so the early
    // return leaves no colour behind.
    m_fallVerdict->setPalette(palette());
    if (!m_run || m_runInProgress) {
        for (QLabel* label : {m_fallTime, m_fallTarget, m_fallVerdict, m_riseTime}) {
            show(label, {}, {});
        }
        return;
    }
    const SimulatedRun& run = *m_run;
    const std::string separator = DecimalSeparator();
    const EdgeTimes times = MeasureEdges(run.Vo, run.N, run.D, run.f, run.E, m_thresholdPercent);
    const QString fall = QString::fromStdString(EdgeTimeText(times.fall, "ton", separator));
    const QString rise = QString::fromStdString(EdgeTimeText(times.rise, "toff", separator));
    QString fallDescription = fall;
    if (m_target) {
        const bool meets = MeetsTarget(times.fall, *m_target, run.Dt);
        const QString target = QString::fromStdString(TargetText(*m_target, separator));
        const QString verdict =
            meets ? QStringLiteral("obiettivo rispettato") : QStringLiteral("obiettivo non rispettato");
        show(m_fallTarget, target, target);
        QPalette verdictPalette = m_fallVerdict->palette();
        verdictPalette.setColor(QPalette::WindowText, meets ? QColor(0, 128, 0) : QColor(192, 0, 0));
        m_fallVerdict->setPalette(verdictPalette);
        show(m_fallVerdict, verdict, verdict);
        // The description of the fall time gathers the three labels in one text, "time ; target ;
        // verdict", so a screen reader on that label gets the judgement too.
        fallDescription += QStringLiteral(" ; ") + target + QStringLiteral(" ; ") + verdict;
    } else {
        show(m_fallTarget, {}, {});
        show(m_fallVerdict, {}, {});
    }
    show(m_fallTime, fall, fallDescription);
    show(m_riseTime, rise, rise);
}

// The conditions for changing the view: a run at rest with at least two samples and one period,
// the two values passed on to NarrowestWidth.
bool WaveformWindow::canZoom() const {
    return m_run != nullptr && !m_runInProgress && m_run->N >= 2 && m_run->NP >= 1;
}

void WaveformWindow::setView(const TimeView& view) {
    // An unchanged view costs no redraw. The comparison is exact, so even the smallest difference
    // counts as a change. The limits are not checked here: callers pass a view that is already
    // valid.
    if (view.from == m_view.from && view.to == m_view.to) {
        return;
    }
    m_view = view;
    m_plot->setZoomed(!m_view.whole());
    redraw();
    // The read-out under a still cursor follows the new mapping at the next movement.
}

// Repaints from the background up: ticks and zero lines, then the traces of the current view. The
// range label is set on each path before updateDescription, which reads its text.
void WaveformWindow::redraw() {
    m_plot->clear();
    PlotArea::Drawing drawing(*m_plot);
    DrawTicksAndZeroLines(drawing);
    if (!m_run) {
        m_timeRange->clear();
    } else if (m_view.whole()) {
        DrawTraces(drawing, *m_run);
        m_timeRange->clear();
    } else {
        DrawTracesInView(drawing, *m_run, m_view, extrema());
        const std::string separator = DecimalSeparator();
        const auto time = [&](double x) {
            return QString::fromStdString(
                FormatNumber(TimeAtX(x, m_run->NP, m_run->f), NumberPattern::Fixed2, separator));
        };
        // Both times go into one arg() call, which replaces %1 and %2 together.
        m_timeRange->setText(QStringLiteral("da %1 a %2 usec").arg(time(m_view.from), time(m_view.to)));
    }
    updateDescription();
}

// Joins the last read-out and the zoomed range: "X" with a range from 1 to 2 gives "X ; mostrato
// da 1 a 2 usec", and without a read-out the separator is left out. The plot's description is set
// only when it differs, so assistive tools are not notified for nothing.
void WaveformWindow::updateDescription() {
    QString description = m_run ? m_readout : QString();
    if (!m_view.whole()) {
        description += (description.isEmpty() ? QString() : QStringLiteral(" ; ")) +
                       QStringLiteral("mostrato ") + m_timeRange->text();
    }
    if (m_plot->accessibleDescription() != description) {
        m_plot->setAccessibleDescription(description);
    }
}

void WaveformWindow::setRunInProgress(bool inProgress) {
    if (inProgress == m_runInProgress) {
        return;
    }
    m_runInProgress = inProgress;
    if (inProgress) {
        hideReadout();
    } else if (m_run) {
        // Only a run still on show gets its tooltip back here; after a clearPlot it is showRun
        // that restores it.
        m_plot->setToolTip(m_toolTipBeforeTheRun);
    }
    updateActions();
}

void WaveformWindow::hideReadout() {
    // The text is kept for the next run shown; the tooltip shows nothing meanwhile.
    if (!m_plot->toolTip().isEmpty()) {
        // Only text that is there is saved. Starting a run can hide the read-out twice, from
        // clearPlot and from setRunInProgress, and the second call must not replace the saved text
        // with an empty one.
        m_toolTipBeforeTheRun = m_plot->toolTip();
    }
    m_plot->setToolTip({});
    if (QToolTip::isVisible()) {
        QToolTip::hideText();
    }
}

// Turns a pointer position into a selected trace and a read-out. The height y can change the
// selection, and the button checked before is passed along as the current choice.
void WaveformWindow::onCursorMoved(float x, float y) {
    if (m_runInProgress) {
        return;
    }
    if (!m_run) {
        // No read-out over a plot that shows no run; the buttons still name the band pointed at.
        const Trace selected = SelectedAt(y, selectedTrace());
        if (selected != Trace::None) {
            radioButton(selected)->setChecked(true);
        }
        return;
    }
    // The position on the traces' axis: the event's own x on the whole plot, as the read-out
    // always took it, or where the zoomed view maps it.
    const double plotX = m_view.whole() ? static_cast<double>(x) : ViewToPlotX(m_view, x);
    const Readout readout = ReadCursor(*m_run, plotX, y, selectedTrace(), DecimalSeparator());
    if (readout.selected != Trace::None) {
        radioButton(readout.selected)->setChecked(true);
    }
    // No text and an empty text differ: without hasText the last read-out stays as it is, while an
    // empty text clears the tooltip and the description and hides a tooltip on show.
    if (!readout.hasText) {
        return;
    }
    const QString text = QString::fromStdString(readout.text);
    m_plot->setToolTip(text);
    // A screen reader gets the read-out as the plot's description.
    m_readout = text;
    updateDescription();
    // A tooltip on show follows the cursor; otherwise it appears when the cursor rests.
    if (QToolTip::isVisible()) {
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(QCursor::pos(), text, m_plot);
        }
    }
}

}  // namespace vantelio
