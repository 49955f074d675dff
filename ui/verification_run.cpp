#include "ui/verification_run.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QScreen>
#include <string>
#include <system_error>
#include <utility>

#include "core/messages.h"
#include "core/number_text.h"
#include "plot/plot_drawing.h"
#include "ui/decimal_separator.h"
#include "ui/form_builder.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/plot_area.h"
#include "ui/window_placement.h"

namespace vantelio {

// The worker is a std::jthread of the run's own, not a pooled task: exactly one simulation runs
// at a time, its thread is joined before its results are touched (the join is what hands the
// arrays back, with no lock), and the destructor can stop and join it, so that the worker never
// outlives the state it was started from. Stopping goes through RunControl, a flag that the
// loop reads with a relaxed load at its block boundaries, not through the thread's stop_token,
// so that core stays free of the threading library's types.
struct VerificationRun::Job {
    CircuitState circuit;  // the values the run was started with, and the arrays
    SimulationOptions options;
    RunControl control;
    SimulationOutcome outcome;      // written by the worker; read after the join
    std::atomic<bool> done{false};  // the worker has written the outcome
};

namespace {

constexpr int kProgressDelayMs = 500;
constexpr int kProgressIntervalMs = 50;  // at most 20 updates a second

// A run's copy of the circuit values, with the arrays moved out of the state so that a run at
// the same N reuses them. Until they come back, the state holds no arrays and no extrema, and
// the read-out finds nothing to read.
CircuitState TakeRunInputs(CircuitState& state) {
    CircuitState run = CircuitValuesOf(state);
    run.Vi = std::exchange(state.Vi, {});
    run.Vc = std::exchange(state.Vc, {});
    run.Vo = std::exchange(state.Vo, {});
    run.blockExtrema = std::exchange(state.blockExtrema, {});
    state.arrayExtrema = {};
    return run;
}

// What the run wrote goes back into the state: Dt, the arrays, their extrema and block ranges,
// and, when the simulation completed, Max Vi, Max Vo and Min Vo.
void ReturnRunResults(CircuitState& state, CircuitState& run, const SimulationOutcome& outcome) {
    state.Dt = run.Dt;
    state.Vi = std::move(run.Vi);
    state.Vc = std::move(run.Vc);
    state.Vo = std::move(run.Vo);
    state.blockExtrema = std::move(run.blockExtrema);
    state.arrayExtrema = run.arrayExtrema;
    if (outcome.status == SimulationStatus::Completed && outcome.extrema.samples == state.N) {
        state.MaxVi = outcome.extrema.maxAbsVi;
        state.MaxVo = outcome.extrema.maxAbsVo;
        state.MinVo = outcome.extrema.minVo;
    }
}

}  // namespace

VerificationRun::VerificationRun(CircuitState& state, QWidget* owner, const Fields& fields)
    : m_state(state), m_owner(owner), m_fields(fields) {
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(kProgressDelayMs);
    m_progressUpdates.setInterval(kProgressIntervalMs);
    connect(&m_progressDelay, &QTimer::timeout, this, &VerificationRun::showProgress);
    connect(&m_progressUpdates, &QTimer::timeout, this, &VerificationRun::updateProgress);
    bindEscape(m_owner);
}

void VerificationRun::bindEscape(QWidget* window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    escape->setEnabled(inProgress());
    connect(escape, &QShortcut::activated, this, &VerificationRun::cancel);
    connect(this, &VerificationRun::inProgressChanged, escape, &QShortcut::setEnabled);
}

VerificationRun::~VerificationRun() {
    if (m_job) {
        m_job->control.stopRequested.store(true, std::memory_order_relaxed);
        m_worker.join();
        ReturnRunResults(m_state, m_job->circuit, m_job->outcome);
    }
}

void VerificationRun::run() {
    if (inProgress()) {
        return;
    }
    const FieldTexts texts(m_fields);
    const VerificationOutcome input =
        ReadVerificationFields(m_state, texts.views(), CoreShowMessage(), [this](VerificationField field) {
            SetTextColour(m_fields[static_cast<std::size_t>(field)], colours::kBlackText);
        });
    if (input.status != VerificationStatus::Accepted) {
        return;
    }

    // The window is created on first use and keeps its place and size afterwards. Closing it
    // during a run stops the run.
    if (m_window.isNull()) {
        m_window = new WaveformWindow(m_state);
        connect(m_window, &WaveformWindow::closed, this, [this] {
            m_window.clear();
            cancel();
        });
        bindEscape(m_window);
        // Beside the main window where the screen has room, not on top of it.
        if (m_owner->isVisible() && m_owner->screen() != nullptr) {
            const QSize frame = m_window->size() + (m_owner->frameGeometry().size() - m_owner->size());
            if (const auto corner =
                    PlaceBeside(m_owner->frameGeometry(), frame, m_owner->screen()->availableGeometry())) {
                m_window->move(*corner);
            }
        }
    }
    m_window->clearPlot();
    // Each design's level once; a threshold the user typed since stays.
    if (m_design && m_window->designSerial() != m_designSerial) {
        m_window->setThreshold(m_design->levelPercent, m_designSerial);
    }
    showBeforeTheRun(*m_window);
    start();
}

void VerificationRun::setDesign(const DesignTarget& design) {
    m_design = design;
    ++m_designSerial;
}

void VerificationRun::showBeforeTheRun(WaveformWindow& window) {
    // A window that is open comes to the front, where it is; a new one is shown.
    window.show();
    window.raise();
    window.activateWindow();
    PlotArea::Drawing drawing(*window.plotArea());
    DrawTicksAndZeroLines(drawing);
}

void VerificationRun::start() {
    auto job = std::make_unique<Job>();
    job->circuit = TakeRunInputs(m_state);
    job->options = m_options;
    job->options.control = &job->control;
    Job* const worker = job.get();
    try {
        m_worker = std::jthread([worker, this] {
            worker->outcome = SimulatePeriods(worker->circuit, worker->options);
            worker->done.store(true, std::memory_order_release);
            QMetaObject::invokeMethod(this, "collect", Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        ReturnRunResults(m_state, job->circuit, job->outcome);
        ShowMessage(
            QStringLiteral("La simulazione non è partita: il sistema non ha concesso di avviarla. Riprova "
                           "più tardi."));
        return;
    }
    m_job = std::move(job);
    m_elapsed.start();
    m_progressDelay.start();
    m_window->setRunInProgress(true);
    emit inProgressChanged(true);
}

void VerificationRun::cancel() {
    if (!m_job) {
        return;
    }
    m_job->control.stopRequested.store(true, std::memory_order_relaxed);
    hideProgress();
}

void VerificationRun::hideProgress() {
    m_progressDelay.stop();
    m_progressUpdates.stop();
    if (m_progress) {
        m_progress->hide();
    }
}

void VerificationRun::showProgress() {
    if (!m_job) {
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
    if (!m_job || m_progress.isNull()) {
        return;
    }
    const CircuitState& run = m_job->circuit;
    const std::uint64_t steps = m_job->control.stepsDone.load(std::memory_order_relaxed);
    const std::int64_t periods = std::max(0, run.NI);
    const double total = static_cast<double>(run.N) * static_cast<double>(periods);
    const double share = total > 0 ? std::min(1.0, static_cast<double>(steps) / total) : 0.0;
    const std::int64_t periodsDone =
        run.N > 0 ? std::min<std::int64_t>(
                        periods, static_cast<std::int64_t>(steps / static_cast<std::uint64_t>(run.N)))
                  : 0;
    const double elapsed = static_cast<double>(m_elapsed.elapsed()) / 1000;
    const double secondsLeft = share > 0 ? elapsed * (1 - share) / share : -1;
    m_progress->setProgress(periodsDone, periods, share, secondsLeft);
}

void VerificationRun::collect() {
    if (!m_job || !m_job->done.load(std::memory_order_acquire)) {
        return;
    }
    m_worker.join();
    const std::unique_ptr<Job> job = std::move(m_job);
    hideProgress();
    ReturnRunResults(m_state, job->circuit, job->outcome);
    emit inProgressChanged(false);
    if (m_window) {
        m_window->setRunInProgress(false);
        drawResults(job->outcome, job->circuit);
    }
    emit finished();
}

void VerificationRun::drawResults(const SimulationOutcome& simulation, const CircuitState& run) {
    TraceStatus drawing = TraceStatus::Completed;
    if (simulation.status == SimulationStatus::Completed) {
        PlotArea::Drawing canvas(*m_window->plotArea());
        drawing = DrawTraces(canvas, m_state).status;
    }
    const std::string separator = DecimalSeparator();
    if (simulation.status != SimulationStatus::Completed || drawing != TraceStatus::Completed) {
        const std::string stop = StopMessage(simulation, drawing, separator);
        if (!stop.empty()) {
            ShowMessage(QString::fromStdString(stop));
        }
        return;
    }
    m_window->maxVoBox()->setText(
        QString::fromStdString(FormatNumber(m_state.MaxVo, NumberPattern::Scientific3, separator)));
    m_window->minVoBox()->setText(
        QString::fromStdString(FormatNumber(m_state.MinVo, NumberPattern::Scientific3, separator)));
    std::optional<DesignTarget> target;
    if (m_design && DesignedTheCircuit(*m_design, run)) {
        target = m_design;
    }
    m_window->showCompletedRun(run, target);
}

}  // namespace vantelio
