/*
 * Turns slider movements into simulation runs and puts their results on the plot. A value passes
 * from move() or release() through ask() and requestOf() to start(); the service's end comes back
 * to ended(), and showNewest() draws the run. At most one run is in flight, one request pending
 * and one result waiting for its frame, each newer one replacing the older. The drag's state
 * outlives the release or Esc until all three are empty, so the paths that can finish the work
 * call endDragWhenDone().
 */
#include "ui/main/tuning_runs.h"

#include "core/fields/field_table.h"
#include "core/fields/verification_input.h"
#include "core/text/messages.h"
#include "core/text/number_text.h"
#include "ui/common/decimal_separator.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/tuning_panel.h"
#include "ui/waveform/waveform_window.h"

namespace vantelio {
namespace {

// Where the plot follows only the releases: a large N, or runs slower than a frame allows.
const QString kReleaseOnlyText = QStringLiteral("N grande: il grafico segue a ogni rilascio");

}  // namespace

TuningRuns::TuningRuns(Session& session, RunService& runs, const SimulationOptions& options, QObject* parent)
    : QObject(parent), m_session(session), m_runs(runs), m_options(options) {
    // Single shot: while it is active a frame has just been drawn, and a completed run waits for
    // its timeout.
    m_frame.setSingleShot(true);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &TuningRuns::showNewest);
}

void TuningRuns::follow(WaveformWindow* window) {
    m_window = window;
    TuningPanel* panel = window->tuningPanel();
    connect(panel, &TuningPanel::moved, this, &TuningRuns::move);
    connect(panel, &TuningPanel::released, this, &TuningRuns::release);
    connect(panel, &TuningPanel::abandoned, this, &TuningRuns::abandon);
}

void TuningRuns::say(const QString& text) {
    if (m_window) {
        m_window->tuningPanel()->say(text);
    }
}

std::optional<TuningRuns::Request> TuningRuns::requestOf(VerificationField field, const QString& text) {
    // Each value varies the run from before the drag, not the one last shown, so the other fields
    // keep their texts throughout. The callers have already checked that the window has a run.
    const RunRecord& base = m_drag && m_drag->before ? m_drag->before : m_window->run();
    Request request{{}, base->fieldTexts};
    request.texts[static_cast<std::size_t>(field)] = text.toStdString();
    std::string refusal;
    // The refusal is caught as text for the panel instead of opening a box, and the empty callback
    // leaves the session's fields unmarked.
    const VerificationOutcome read = ReadVerificationFields(
        request.circuit, ViewsOf(request.texts), [&refusal](std::string_view message) { refusal = message; },
        [](VerificationField) {});
    if (read.status != VerificationStatus::Accepted) {
        say(QString::fromStdString(refusal));
        return std::nullopt;
    }
    return request;
}

void TuningRuns::move(VerificationField field, const QString& text) {
    if (!m_window || !m_window->run() || (!m_inFlight && m_runs.inProgress())) {
        return;  // nothing shown, or a run of "Grafici" under way
    }
    if (!m_drag) {
        m_drag = Drag{m_window->run()};
        m_drag->releaseOnly = m_drag->before->N >= kFollowLimitN;
        m_window->plotView()->setRunBeforeTheDrag(m_drag->before);
        say({});
    }
    // After Esc the drag lasts until the cancelled run has ended; moves arriving meanwhile start
    // nothing.
    if (m_drag->abandoned) {
        return;
    }
    if (m_drag->releaseOnly) {
        say(kReleaseOnlyText);
        return;
    }
    ask(field, text);
}

void TuningRuns::ask(VerificationField field, const QString& text) {
    std::optional<Request> request = requestOf(field, text);
    if (!request) {
        return;
    }
    // Noted only once the checks accept the value, so a refused one is asked again, and its
    // refusal said again, on release.
    m_asked = {field, text};
    if (m_marker) {
        m_marker(field, ParseNumber(text.toStdString()));
    }
    if (m_inFlight) {
        // The newest value wins: the run in flight stops at its next check, this one follows.
        if (!m_pending) {
            // Cancelled once per run in flight: with A running, B cancels it and C merely replaces
            // B, so C runs next and B never does.
            m_runs.cancel();
            ++m_counts.stopped;
        }
        m_pending = std::move(request);
        return;
    }
    start(*request);
}

void TuningRuns::start(const Request& request) {
    const std::uint64_t references = m_window ? m_window->plotView()->referenceBytes() : 0;
    if (!m_runs.start(request.circuit, m_options, references, request.texts)) {
        say(QStringLiteral("La simulazione non è partita: il sistema non ha concesso di avviarla."));
        // No end will come for a run that did not start, so a drag already released has to be
        // closed here.
        endDragWhenDone();
        return;
    }
    m_inFlight = true;
    ++m_counts.started;
    m_runTime.start();
}

void TuningRuns::ended(const SimulationOutcome& outcome) {
    // Cleared before anything else, because endDragWhenDone() keeps the drag open while it is set.
    m_inFlight = false;
    const qint64 took = m_runTime.elapsed();
    if (m_pending) {
        // Taken out and reset before the start: a moved-from optional still holds a value, and if
        // the start fails that would keep the drag open. The older run's result is not taken, even
        // if it completed before the cancel reached it.
        const Request next = std::move(*m_pending);
        m_pending.reset();
        start(next);
        return;
    }
    // A run that completed despite Esc is dropped here, so it cannot replace the restored one.
    if (m_drag && m_drag->abandoned) {
        endDragWhenDone();
        return;
    }
    if (outcome.status == SimulationStatus::Completed) {
        m_newest = m_runs.takeRun();
        // Exactly 100 ms still follows the pointer, 101 does not. After the release there is
        // nothing left to follow, so the time no longer matters.
        if (m_drag && !m_drag->released && took > kFollowLimitMs) {
            m_drag->releaseOnly = true;
            say(kReleaseOnlyText);
        }
        // With the timer active the run stays in m_newest until the timeout, and a later
        // completion overwrites it.
        if (!m_frame.isActive()) {
            showNewest();
        }
        return;
    }
    // Stopped or refused: said in the panel, no box; the run shown stays.
    const std::string stop = StopMessage(outcome, TraceStatus::Completed, DecimalSeparator());
    say(QString::fromStdString(stop));
    endDragWhenDone();
}

void TuningRuns::showNewest() {
    // The usual case when the timer fires after the last run of a drag; a window closed meanwhile
    // also ends up here, and its waiting run is let go.
    if (!m_newest || !m_window) {
        m_newest.reset();
        endDragWhenDone();
        return;
    }
    const RunRecord run = std::move(m_newest);
    // Emptied before the drawing, so that endDragWhenDone() below no longer sees a run waiting.
    m_newest.reset();
    const TraceStatus drawing = m_window->showRun(run);
    if (drawing != TraceStatus::Completed) {
        say(QString::fromStdString(StopMessage(SimulationOutcome{}, drawing, DecimalSeparator())));
    }
    ++m_counts.shown;
    m_frame.start();  // the next one waits for the next frame
    emit runShown();
    endDragWhenDone();
}

void TuningRuns::release(VerificationField field, const QString& text) {
    if (!m_window || !m_window->run() || (!m_inFlight && m_runs.inProgress())) {
        return;
    }
    if (!m_drag) {
        m_drag = Drag{m_window->run()};  // a key step: no faint trace, the run follows at once
    }
    if (m_drag->abandoned) {
        return;
    }
    // Set before the run is asked for, so that a failed start or the run's end can close the drag.
    m_drag->released = true;
    // The value into its field, in blue, as one step of the undo stack.
    m_session.writeVerification(field, text,
                                QStringLiteral("Regola %1").arg(QLatin1String(InfoOf(field).name)));
    // An empty m_asked differs from every pair, so a key step always runs. A drag released at the
    // value it last asked for starts no second run: that one is already shown, waiting or in
    // flight.
    if (m_asked != std::pair{field, text}) {
        ask(field, text);  // the drag's last value was not run yet (or runs on release only)
    }
    endDragWhenDone();
}

void TuningRuns::abandon(VerificationField) {
    if (!m_drag) {
        return;
    }
    m_drag->abandoned = true;
    // Pending and waiting runs go first; m_inFlight stays set until ended() reports the cancelled
    // run, which keeps the drag open until then.
    m_pending.reset();
    m_newest.reset();
    if (m_inFlight) {
        m_runs.cancel();
        ++m_counts.stopped;
    }
    if (m_window && m_drag->before) {
        // Drawn at once, without waiting for the frame timer.
        m_window->showRun(m_drag->before);
    }
    say({});
    endDragWhenDone();
}

void TuningRuns::endDragWhenDone() {
    // Each of these is work whose result may still change the plot; the path that finishes the
    // last of it calls here again.
    if (!m_drag || m_inFlight || m_pending || m_newest) {
        return;
    }
    if (!m_drag->released && !m_drag->abandoned) {
        return;  // the pointer is still down
    }
    m_drag.reset();
    m_asked.reset();
    if (m_window) {
        m_window->plotView()->setRunBeforeTheDrag(nullptr);
        // The panel gets the run finally shown only now, with the drag over and the faint trace
        // removed.
        m_window->tuningPanel()->setRun(m_window->run());
    }
}

}  // namespace vantelio
