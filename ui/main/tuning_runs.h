#pragma once

// The runs of "Regola": each new slider value is the run shown's circuit with that value, read
// from the run's own field texts with the slider's text in its field, through the checks of
// "Grafici", on the session's run service. The newest value wins: a run in flight when a newer
// value comes is stopped at its next check and the newer one starts once it has; runs are never
// queued. Completed runs are shown at most once a frame, the newest first. Nothing modal opens
// during a drag: a refused or stopped value is said in the panel's line.
//
// While a drag lasts, the run shown before it stays on the plot as a faint trace. A release (or
// a key step) writes the value into its verification field in blue, one undo step, and the run
// of that text is the one shown last; Esc during a drag shows the run from before it again.
// Where a run of the drag took longer than kFollowLimitMs, or N is large, the rest of the drag
// runs on release only.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/run_service.h"
#include "app/session.h"
#include "core/fields/field_ids.h"
#include "core/run/transient_simulation.h"

namespace vantelio {

class WaveformWindow;

class TuningRuns : public QObject {
    Q_OBJECT
  public:
    // A run slower than this makes a drag follow on release only.
    static constexpr int kFollowLimitMs = 100;
    // N from which a drag follows on release only from its start.
    static constexpr std::int32_t kFollowLimitN = 1'000'000;
    static constexpr int kFrameMs = 16;

    TuningRuns(Session& session, RunService& runs, const SimulationOptions& options,
               QObject* parent = nullptr);

    // The window whose run the sliders vary (its panel's signals come here).
    void follow(WaveformWindow* window);

    // Where a slider's value goes beside the run: the design curve's mark, where it sweeps that field.
    using Marker = std::function<void(VerificationField field, double value)>;
    void setMarker(Marker marker) { m_marker = std::move(marker); }

    void move(VerificationField field, const QString& text);
    void release(VerificationField field, const QString& text);
    void abandon(VerificationField field);

    // Whether the run in flight on the service is a tuning run; its end comes to ended().
    bool ownsTheRun() const { return m_inFlight; }
    void ended(const SimulationOutcome& outcome);
    // Nothing in flight, queued or waiting for its frame, and no drag under way.
    bool idle() const { return !m_inFlight && !m_pending && !m_newest && !m_drag; }

    // For the benchmarks: runs started, stopped for a newer value, and shown.
    struct Counts {
        int started = 0;
        int stopped = 0;
        int shown = 0;
    };
    const Counts& counts() const { return m_counts; }

  signals:
    // A tuning run was shown (for the benchmarks and tests).
    void runShown();

  private:
    struct Request {
        CircuitState circuit;
        std::array<std::string, kVerificationFieldCount> texts;
    };
    // The run shown's texts with the field's text; nothing where the checks refuse it (said).
    std::optional<Request> requestOf(VerificationField field, const QString& text);
    void ask(VerificationField field, const QString& text);
    void start(const Request& request);
    void showNewest();
    void endDragWhenDone();
    void say(const QString& text);

    Session& m_session;
    RunService& m_runs;
    const SimulationOptions& m_options;  // "Grafici"'s, as the tests set them
    QPointer<WaveformWindow> m_window;
    struct Drag {
        RunRecord before;  // the run shown when it started
        bool released = false;
        bool releaseOnly = false;
        bool abandoned = false;
    };
    std::optional<Drag> m_drag;
    bool m_inFlight = false;
    std::optional<Request> m_pending;  // the newest value, while an older run stops
    RunRecord m_newest;                // completed, waiting for its frame
    std::optional<std::pair<VerificationField, QString>> m_asked;  // the drag's last value run
    QTimer m_frame;
    Marker m_marker;
    QElapsedTimer m_runTime;
    Counts m_counts;
};

}  // namespace vantelio
