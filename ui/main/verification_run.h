#pragma once

// "Grafici": reads and checks the session's nine verification fields (core
// verification_input.h), opens the waveform window or reuses the open one with its tick marks
// and zero lines, and has the session's run service (app/run_service.h) simulate the circuit on
// its thread. The interface stays alive meanwhile; a run that takes long shows its progress with
// "Annulla". When the run has ended, its record goes to the waveform window, which draws it and
// writes "Max Vo" and "Min Vo", or core's message for a stop is shown.

#include <QAction>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/session.h"
#include "core/design/design_target.h"
#include "core/fields/circuit_state.h"
#include "core/fields/verification_input.h"
#include "core/run/transient_simulation.h"
#include "ui/curve/design_curve_window.h"
#include "ui/main/run_progress_window.h"
#include "ui/main/tuning_runs.h"
#include "ui/waveform/waveform_window.h"

class QLineEdit;

namespace vantelio {

class VerificationRun : public QObject {
    Q_OBJECT
  public:
    // The nine text boxes, in VerificationField order.
    using Fields = std::array<QLineEdit*, kVerificationFieldCount>;

    // owner: the main window, which owns the progress window; runButton: "Grafici", which a new
    // waveform window leaves visible, with the fields.
    VerificationRun(CircuitState& state, Session& session, QWidget* owner, const Fields& fields,
                    QWidget* runButton);
    // Stops a run in progress and waits for its worker.
    ~VerificationRun() override;

    // "Grafici": the fields read and checked, then their circuit run.
    void run();
    // A run of the given circuit, as "Grafici" runs the fields' (a point of the design curve).
    void runCircuit(const CircuitState& circuit);
    using FieldTexts = std::array<std::string, kVerificationFieldCount>;
    // A project being opened: the runs of the texts in turn, each read and checked as "Grafici"
    // reads the fields, with the progress and "Annulla" of a run, and shown nowhere. done gets
    // their records in order once all have completed, or nothing where one was refused or
    // stopped (its message says why) or cancelled.
    using TurnDone = std::function<void(std::optional<std::vector<RunRecord>>)>;
    void runInTurn(std::vector<FieldTexts> texts, TurnDone done);
    // The runs of an opened project shown: the last in the waveform window (opened if closed),
    // the others as its references, with the cursors' times, the view and the threshold given.
    void showOpened(std::vector<RunRecord> runs, const std::array<std::optional<double>, 2>& cursors,
                    const TimeView& view, double threshold);
    // The main window's commands that every window of the program has: keys, which the waveform
    // and curve windows take as their own, and menus ("File", "Finestra"), which their plots'
    // context menus end with; and the object that watches their closing.
    void setWindowCommands(QList<QAction*> keys, QList<QAction*> menus, QObject* closeWatcher);
    // Commands of the main window that the waveform window's plot menu lists too ("Relazione...").
    void setPlotCommands(QList<QAction*> commands) { m_plotCommands = std::move(commands); }
    // "Curva di progetto...": the design curve window of the run shown, opened or raised.
    void openDesignCurve();
    DesignCurveWindow* designCurveWindow() const { return m_curve; }
    // Asks a run in progress to stop; it ends as a stop without a message.
    void cancel();
    // Stops a run in progress and waits for its end, which is shown before this returns.
    void cancelAndWait();
    bool inProgress() const { return m_runs.inProgress(); }

    // The waveform window of the last run, while it is open.
    WaveformWindow* waveformWindow() const { return m_window; }
    // The runs of the waveform window's "Regola".
    TuningRuns& tuning() { return *m_tuning; }
    // The progress window of the run in progress, once it has been shown.
    RunProgressWindow* progressWindow() const { return m_progress; }
    // Where the arrays kept for the next run start (null while none are kept), for the tests
    // that check their reuse.
    const double* spareArrays() const;

    // The most steps a run may take, and the most memory its arrays may take (0: what the
    // system has available).
    void setMaxSteps(std::uint64_t steps) { m_options.maxSteps = steps; }
    void setMaxArrayBytes(std::uint64_t bytes) { m_options.memoryLimitBytes = bytes; }
    // How long a run goes before its progress window shows.
    void setProgressDelay(int milliseconds) { m_progressDelay.setInterval(milliseconds); }

  signals:
    void inProgressChanged(bool inProgress);
    // A run has ended: drawn, stopped or cancelled.
    void finished();

  private:
    // Whether the run the window shows may stay held while the new run runs (a cancel then shows
    // it again): where the new run's arrays fit beside it. Otherwise it is let go at the start,
    // and the new run may reuse its arrays.
    bool roomToKeepTheRunShown(const CircuitState& circuit) const;
    // A new waveform window beside the main window, or over its design area, at its full size
    // where the screen has room.
    void placeNewWindow();
    // A new design curve window beside the waveform window, within the screen.
    void placeCurveWindow();
    // Brings the window to the front; beginRun then clears its plot to the axes.
    void showBeforeTheRun(WaveformWindow& window);
    // Starts the run of a circuit read from the texts, which its record keeps; false when the
    // system gave no thread (the message says so).
    bool start(const CircuitState& circuit, const FieldTexts& texts);
    // The waveform window, made on first use; it keeps its place and size afterwards.
    void ensureWindow();
    void startNextInTurn();
    void endTurn(bool completed);
    // The run has ended: a completed run shown, the run before it again after a cancel, or the
    // message of a stop.
    void showEnd(const SimulationOutcome& outcome);
    // Esc in the main window or the waveform window during a run is "Annulla" too.
    void bindEscape(QWidget* window);
    void showProgress();
    void updateProgress();
    // Stops the progress window's timers and hides it, once the run is stopping or over.
    void hideProgress();
    // Shows a completed run in the waveform window, or the message of a drawing that stopped.
    void showResults(RunRecord run, const SimulationOutcome& simulation);
    // The message of a run that stopped in its simulation or its drawing, if any.
    void showStop(const SimulationOutcome& simulation, TraceStatus drawing);

    // The session's goal in the waveform window: every run is judged against it.
    void showGoal();

    CircuitState& m_state;
    Session& m_session;
    QWidget* m_owner;
    Fields m_fields;
    QWidget* m_runButton;
    SimulationOptions m_options;
    QPointer<WaveformWindow> m_window;
    QPointer<DesignCurveWindow> m_curve;
    QPointer<RunProgressWindow> m_progress;
    QTimer m_progressDelay;
    QTimer m_progressUpdates;
    QElapsedTimer m_elapsed;
    RunService& m_runs;                // the session's
    bool m_gaveUpTheRunShown = false;  // the run in progress started without the run shown
    struct Turn {
        std::vector<FieldTexts> texts;
        std::vector<RunRecord> records;
        TurnDone done;
    };
    std::optional<Turn> m_turn;  // while a project's runs are made
    QList<QAction*> m_windowKeys;
    QList<QAction*> m_windowMenus;
    QList<QAction*> m_plotCommands;
    TuningRuns* m_tuning = nullptr;
    QObject* m_closeWatcher = nullptr;
    // The commands into a new window, and its plot's context menu.
    void shareCommands(QWidget* window, QWidget* plot);
};

}  // namespace vantelio
