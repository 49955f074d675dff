#include "ui/main/verification_run.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>
#include <string>
#include <utility>

#include "core/run/available_memory.h"
#include "core/text/messages.h"
#include "core/text/number_text.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/form_builder.h"
#include "ui/common/look.h"
#include "ui/common/message_box.h"
#include "ui/common/raise_on_click.h"
#include "ui/common/window_placement.h"
#include "ui/curve/curve_plot.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"

namespace vantelio {

namespace {

constexpr int kProgressDelayMs = 500;
constexpr int kProgressIntervalMs = 50;  // at most 20 updates a second

}  // namespace

VerificationRun::VerificationRun(CircuitState& state, Session& session, QWidget* owner, const Fields& fields,
                                 QWidget* runButton)
    : m_state(state),
      m_session(session),
      m_owner(owner),
      m_fields(fields),
      m_runButton(runButton),
      m_runs(session.runs()) {
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(kProgressDelayMs);
    m_progressUpdates.setInterval(kProgressIntervalMs);
    connect(&m_progressDelay, &QTimer::timeout, this, &VerificationRun::showProgress);
    connect(&m_progressUpdates, &QTimer::timeout, this, &VerificationRun::updateProgress);
    bindEscape(m_owner);
    connect(&m_session, &Session::goalChanged, this, &VerificationRun::showGoal);
    connect(&m_runs, &RunService::ended, this, &VerificationRun::showEnd);
    m_tuning = new TuningRuns(m_session, m_runs, m_options, this);
    // A slider's value on the design curve of the same value.
    m_tuning->setMarker([this](VerificationField field, double value) {
        if (m_curve && m_curve->sweptRange() && InfoOf(m_curve->sweptRange()->value).field == field) {
            m_curve->plot()->setMarker(value);
        }
    });
}

void VerificationRun::showGoal() {
    if (m_window) {
        m_window->setGoal(m_session.goal(), m_session.goalStale());
    }
}

bool VerificationRun::roomToKeepTheRunShown(const CircuitState& circuit) const {
    const RunRecord& shown = m_window->run();
    if (!shown || circuit.N < 1) {
        return shown != nullptr;
    }
    // The new run's arrays beside the shown run's: within a limit given to the runs, both count
    // in it; against the memory the system has, the shown run's is taken already, and the spare
    // arrays, if any, are the new run's to reuse or release.
    const std::uint64_t needed = ArraysBytes(static_cast<std::uint64_t>(circuit.N));
    const std::uint64_t shownBytes = ArraysBytes(static_cast<std::uint64_t>(shown->N));
    if (m_options.memoryLimitBytes != 0) {
        return needed + shownBytes + m_window->plotView()->referenceBytes() <= m_options.memoryLimitBytes;
    }
    // Small arrays need no question to the system, which takes longer than a small run.
    if (needed + shownBytes <= kSmallArraysBytes) {
        return true;
    }
    // Large ones: held for a cancel, the run shown would double the memory of the runs and keep
    // the new run from writing into its arrays. It is held only where a reference holds it
    // anyway; otherwise its arrays go to the new run, and a cancel says so.
    bool referenced = false;
    for (const ReferenceTrace& reference : m_window->plotView()->references()) {
        referenced = referenced || reference.run == shown;
    }
    return referenced && needed <= m_session.budget().room(m_runs.spareBytes());
}

const double* VerificationRun::spareArrays() const {
    return m_runs.spareArrays();
}

void VerificationRun::bindEscape(QWidget* window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    escape->setEnabled(inProgress());
    connect(escape, &QShortcut::activated, this, &VerificationRun::cancel);
    connect(this, &VerificationRun::inProgressChanged, escape, &QShortcut::setEnabled);
}

VerificationRun::~VerificationRun() {
    // A run in progress stops; the session's service waits for its worker.
    m_runs.cancel();
    // The windows show the session, which goes after this.
    delete m_window.data();
    delete m_curve.data();
}

void VerificationRun::run() {
    if (inProgress()) {
        return;
    }
    const std::array<std::string, kVerificationFieldCount> texts = m_session.verificationTexts();
    const VerificationOutcome input =
        ReadVerificationFields(m_state, ViewsOf(texts), CoreShowMessage(),
                               [this](VerificationField field) { m_session.markTaken(field); });
    if (input.status != VerificationStatus::Accepted) {
        return;
    }
    runCircuit(m_state);
}

void VerificationRun::runCircuit(const CircuitState& circuit) {
    if (inProgress()) {
        return;
    }

    ensureWindow();
    // Shown first, so that the plot has its size when it is cleared to its axes.
    showBeforeTheRun(*m_window);
    showGoal();
    const bool keep = roomToKeepTheRunShown(circuit);
    m_gaveUpTheRunShown = !keep && m_window->run() != nullptr;
    m_window->beginRun(keep);
    // Each goal's level once; a threshold the user typed since stays.
    if (const std::optional<DesignTarget>& goal = m_session.goal();
        goal && m_window->designSerial() != m_session.goalSerial()) {
        m_window->setThreshold(goal->levelPercent, m_session.goalSerial());
    }
    start(circuit, m_session.verificationTexts());
}

void VerificationRun::ensureWindow() {
    // The window is created on first use and keeps its place and size afterwards. Closing it
    // during a run stops the run.
    if (!m_window.isNull()) {
        return;
    }
    m_window = new WaveformWindow(m_session);
    connect(m_window, &WaveformWindow::closed, this, [this] {
        // What it showed goes with it, the memory of its runs too.
        m_session.shown().drop();
        m_window.clear();
        cancel();
    });
    bindEscape(m_window);
    // "Usa questo C" writes the C into its field in blue, as "Calcola C" does.
    connect(m_window, &WaveformWindow::capacitanceChosen, this, [this](const QString& text) {
        m_session.writeVerification(VerificationField::Capacitance, text, QStringLiteral("Usa questo C"));
    });
    connect(m_window, &WaveformWindow::designCurveRequested, this, &VerificationRun::openDesignCurve);
    if (!m_plotCommands.isEmpty()) {
        auto* separator = new QAction(m_window->plotArea());
        separator->setSeparator(true);
        m_window->plotArea()->addAction(separator);
        m_window->plotArea()->addActions(m_plotCommands);
    }
    shareCommands(m_window, m_window->plotArea());
    m_tuning->follow(m_window);
    placeNewWindow();
}

void VerificationRun::setWindowCommands(QList<QAction*> keys, QList<QAction*> menus, QObject* closeWatcher) {
    m_windowKeys = std::move(keys);
    m_windowMenus = std::move(menus);
    m_closeWatcher = closeWatcher;
}

void VerificationRun::shareCommands(QWidget* window, QWidget* plot) {
    window->addActions(m_windowKeys);
    if (m_closeWatcher != nullptr) {
        window->installEventFilter(m_closeWatcher);
    }
    if (!m_windowMenus.isEmpty()) {
        auto* separator = new QAction(plot);
        separator->setSeparator(true);
        plot->addAction(separator);
        plot->addActions(m_windowMenus);
    }
}

void VerificationRun::runInTurn(std::vector<FieldTexts> texts, TurnDone done) {
    if (inProgress() || m_turn) {
        return;
    }
    m_turn = Turn{std::move(texts), {}, std::move(done)};
    startNextInTurn();
}

void VerificationRun::startNextInTurn() {
    if (!m_turn) {
        return;
    }
    if (m_turn->records.size() == m_turn->texts.size()) {
        endTurn(true);
        return;
    }
    const FieldTexts& texts = m_turn->texts[m_turn->records.size()];
    // The checks of the fields: a text from a file is refused as a typed one would be.
    CircuitState circuit;
    const VerificationOutcome input =
        ReadVerificationFields(circuit, ViewsOf(texts), CoreShowMessage(), [](VerificationField) {});
    if (input.status != VerificationStatus::Accepted || !start(circuit, texts)) {
        endTurn(false);
    }
}

void VerificationRun::endTurn(bool completed) {
    Turn turn = std::move(*m_turn);
    m_turn.reset();
    turn.done(completed ? std::optional(std::move(turn.records)) : std::nullopt);
}

void VerificationRun::showOpened(std::vector<RunRecord> runs,
                                 const std::array<std::optional<double>, 2>& cursors, const TimeView& view,
                                 double threshold) {
    if (runs.empty() || inProgress()) {
        return;
    }
    const RunRecord shown = std::move(runs.back());
    runs.pop_back();
    ensureWindow();
    showBeforeTheRun(*m_window);
    showGoal();
    m_window->beginRun(false);
    m_window->dropRunBeforeTheRun();
    m_session.shown().restore(std::move(runs), cursors, {});
    m_window->setThreshold(threshold, m_session.goalSerial());
    showResults(shown, SimulationOutcome{});
    if (m_window->run() == shown) {
        m_window->setView(view);
    }
}

void VerificationRun::openDesignCurve() {
    if (!m_window || !m_window->run()) {
        return;
    }
    if (m_curve.isNull()) {
        m_curve = new DesignCurveWindow(m_session);
        shareCommands(m_curve, m_curve->plot());
        // A point chosen on the curve: its value in its field, in blue, and its run shown.
        connect(m_curve, &DesignCurveWindow::pointChosen, this,
                [this](const CircuitState& circuit, SweptValue value, const QString& fieldText) {
                    if (inProgress()) {
                        return;
                    }
                    m_session.writeVerification(InfoOf(value).field, fieldText,
                                                QStringLiteral("Punto della curva"));
                    runCircuit(circuit);
                    // The user acted in the curve window: it stays in front of the waveform window
                    // that the run brought up, as it keeps the keyboard.
                    m_curve->raise();
                });
        placeCurveWindow();
    }
    // The design's target where the curve measures at the design's level.
    const double percent = m_window->threshold();
    std::optional<double> target;
    if (const std::optional<DesignTarget>& goal = m_session.goal(); goal && goal->levelPercent == percent) {
        target = goal->onTimeShare / 100;
    }
    m_curve->setCircuit(*m_window->run(), percent, target);
    // A minimised window comes back as it was.
    if (m_curve->isMinimized()) {
        m_curve->showNormal();
    } else {
        m_curve->show();
    }
    m_curve->raise();
    m_curve->activateWindow();
}

void VerificationRun::placeCurveWindow() {
    // Beside the waveform window, no larger than the screen's available area, frame included,
    // and within it: the answer at its bottom stays on the screen.
    QPoint at = m_window->geometry().topLeft() + QPoint(40, 40);
    if (const QScreen* screen = m_window->screen()) {
        const QRect available = screen->availableGeometry();
        m_curve->resize(FittedWindowSize(m_curve->size(), available));
        const QSize outer = m_curve->size() + kTypicalFrame;
        at.setX(std::clamp(at.x(), available.left(),
                           std::max(available.left(), available.right() + 1 - outer.width())));
        at.setY(std::clamp(at.y(), available.top(),
                           std::max(available.top(), available.bottom() + 1 - outer.height())));
    }
    m_curve->move(at);
}

void VerificationRun::placeNewWindow() {
    if (!m_owner->isVisible() || m_owner->screen() == nullptr) {
        return;
    }
    const QSize frame = m_owner->frameGeometry().size() - m_owner->size();
    QRect keepClear(m_runButton->mapToGlobal(QPoint(0, 0)), m_runButton->size());
    for (const QLineEdit* field : m_fields) {
        keepClear |= QRect(field->mapToGlobal(QPoint(0, 0)), field->size());
    }
    const QSize full = m_window->size() + frame;
    const QSize smallest = m_window->minimumSize() + frame;
    if (const auto placed = PlaceWaveformWindow(m_owner->frameGeometry(), keepClear, full, smallest,
                                                m_owner->screen()->availableGeometry())) {
        m_window->resize(placed->size() - frame);
        m_window->move(placed->topLeft());
    }
}

void VerificationRun::showBeforeTheRun(WaveformWindow& window) {
    // A window that is open comes to the front, where it is; a new one is shown. Neither takes
    // the keyboard focus: what the user types next goes where the user typed.
    if (!window.isVisible()) {
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        RaiseWhenMapped::Show(window);
        return;
    }
    if (window.isMinimized()) {
        window.showNormal();
    }
    window.raise();
}

bool VerificationRun::start(const CircuitState& circuit, const FieldTexts& texts) {
    const std::uint64_t references = m_window ? m_window->plotView()->referenceBytes() : 0;
    if (!m_runs.start(circuit, m_options, references, texts)) {
        ShowMessage(
            QStringLiteral("La simulazione non è partita: il sistema non ha concesso di avviarla. Riprova "
                           "più tardi."));
        return false;
    }
    m_elapsed.start();
    m_progressDelay.start();
    if (m_window) {
        m_window->setRunInProgress(true);
    }
    emit inProgressChanged(true);
    return true;
}

void VerificationRun::cancel() {
    if (!inProgress()) {
        return;
    }
    m_runs.cancel();
    hideProgress();
}

void VerificationRun::cancelAndWait() {
    if (!inProgress()) {
        return;
    }
    hideProgress();
    m_runs.cancelAndWait();
}

void VerificationRun::hideProgress() {
    m_progressDelay.stop();
    m_progressUpdates.stop();
    if (m_progress) {
        m_progress->hide();
    }
}

void VerificationRun::showProgress() {
    if (!inProgress()) {
        return;
    }
    if (m_progress.isNull()) {
        m_progress = new RunProgressWindow(m_owner);
        connect(m_progress, &RunProgressWindow::cancelRequested, this, &VerificationRun::cancel);
    }
    updateProgress();
    // In the lower right corner of the main window, over no field.
    const QRect owner = m_owner->geometry();
    m_progress->move(owner.right() - m_progress->width() - 24, owner.bottom() - m_progress->height() - 24);
    m_progress->show();
    m_progress->raise();
    m_progressUpdates.start();
}

void VerificationRun::updateProgress() {
    if (!inProgress() || m_progress.isNull()) {
        return;
    }
    const RunService::Progress progress = m_runs.progress();
    const double elapsed = static_cast<double>(m_elapsed.elapsed()) / 1000;
    const double secondsLeft = progress.share > 0 ? elapsed * (1 - progress.share) / progress.share : -1;
    m_progress->setProgress(progress.periodsDone, progress.periods, progress.share, secondsLeft);
}

void VerificationRun::showEnd(const SimulationOutcome& outcome) {
    if (m_tuning->ownsTheRun()) {
        m_tuning->ended(outcome);
        return;
    }
    hideProgress();
    emit inProgressChanged(false);
    if (m_turn) {
        // A run of a project being opened: kept for the end of the turn, shown nowhere yet.
        if (m_window) {
            m_window->setRunInProgress(false);
        }
        if (outcome.status == SimulationStatus::Completed) {
            m_turn->records.push_back(m_runs.takeRun());
            QMetaObject::invokeMethod(this, &VerificationRun::startNextInTurn, Qt::QueuedConnection);
        } else {
            showStop(outcome, TraceStatus::Completed);
            endTurn(false);
        }
        emit finished();
        return;
    }
    if (m_window) {
        m_window->setRunInProgress(false);
        if (outcome.status == SimulationStatus::Cancelled && m_window->showRunBeforeTheRun()) {
            emit finished();
            return;
        }
        if (outcome.status == SimulationStatus::Cancelled && m_gaveUpTheRunShown) {
            m_window->sayRunBeforeTheRunLetGo();
        }
        m_window->dropRunBeforeTheRun();
        if (outcome.status == SimulationStatus::Completed) {
            showResults(m_runs.takeRun(), outcome);
        } else {
            showStop(outcome, TraceStatus::Completed);
        }
    }
    emit finished();
}

void VerificationRun::showResults(RunRecord run, const SimulationOutcome& simulation) {
    const TraceStatus drawing = m_window->showRun(std::move(run));
    if (drawing != TraceStatus::Completed) {
        showStop(simulation, drawing);
    }
}

void VerificationRun::showStop(const SimulationOutcome& simulation, TraceStatus drawing) {
    const std::string stop = StopMessage(simulation, drawing, DecimalSeparator());
    if (!stop.empty()) {
        ShowMessage(QString::fromStdString(stop));
    }
}

}  // namespace vantelio
