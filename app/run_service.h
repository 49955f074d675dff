#pragma once

// The single run of "Grafici" (core/run/transient_simulation.h) on a thread of its own, in a
// record of its own, with the arrays of the last run that nobody holds any more kept for the
// next one to reuse. The interface stays alive meanwhile. When the worker is done, the event
// loop calls collect(): the thread is joined, and ended() tells how the run ended; a completed
// run is frozen into its shared, immutable record by takeRun() during that signal.

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "app/memory_budget.h"
#include "core/fields/circuit_state.h"
#include "core/run/simulated_run.h"
#include "core/run/transient_simulation.h"

namespace vantelio {

class RunService : public QObject {
    Q_OBJECT
  public:
    // budget: where the runs ask for their arrays' memory; it must outlive the service.
    explicit RunService(MemoryBudget& budget, QObject* parent = nullptr);
    // Stops a run in progress and waits for its worker.
    ~RunService() override;

    // Starts the run of a circuit with the given options. Its new arrays are the budget's to
    // give; arrays of its size left by the last run are written again, and others are released
    // first. A run the budget has no room for is refused with the memory message, its limit the
    // budget's allowance. A limit given in the options replaces the budget (for tests), the
    // references counted in it. referenceBytes: what the references hold, which the message of a
    // run refused for memory names. False when the system gave no thread; nothing runs then.
    // fieldTexts: the texts the circuit was read from, which its record keeps.
    bool start(const CircuitState& circuit, const SimulationOptions& options, std::uint64_t referenceBytes,
               const std::array<std::string, kVerificationFieldCount>& fieldTexts = {});
    // Asks the run in progress to stop at its next check; it ends as Cancelled.
    void cancel();
    // Stops the run in progress and waits for it: ended() is told before this returns.
    void cancelAndWait();
    bool inProgress() const { return m_job != nullptr; }

    // How far the run in progress has come: whole periods, and the share of its steps.
    struct Progress {
        std::int64_t periodsDone = 0;
        std::int64_t periods = 0;
        double share = 0;
    };
    Progress progress() const;

    // During ended() for a completed run: its record, whose arrays come back here as spare when
    // its last holder lets it go. A run not taken is let go with its arrays.
    RunRecord takeRun();

    // Where the spare arrays start (null while none are kept), and what they take.
    const double* spareArrays() const;
    std::uint64_t spareBytes() const;

    // Where the records of completed runs give their arrays back.
    class SpareArrays;

  signals:
    // The run has ended, its thread joined: completed, stopped or cancelled, with the bytes
    // the references held (SimulationOutcome::bytesInReferences).
    void ended(const SimulationOutcome& outcome);

  private:
    struct Job;
    // The memory limit of a job's run: its arrays' bytes where they are the last run's, written
    // again, or granted by the budget; the budget's allowance where it has no room.
    std::uint64_t ArraysLimit(Job& job);
    // Called by the worker's thread, through the event loop, when it is done.
    Q_INVOKABLE void collect();

    MemoryBudget& m_budget;
    std::unique_ptr<Job> m_job;    // while a run is in progress
    std::unique_ptr<Job> m_ended;  // during ended()
    std::shared_ptr<SpareArrays> m_spare;
    std::jthread m_worker;
};

}  // namespace vantelio
