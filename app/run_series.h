#pragma once

// Runs of several circuits one after another, through a run service of their own: the same
// checks, limits and memory budget as "Grafici", beside its runs and never in their way. The
// series ends with every record, in order, or at the first run that did not complete, with its
// outcome and none of the records. Its service goes with it, and with the service the spare
// arrays it would keep: the records' arrays are freed once their holders let them go.

#include <QObject>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/memory_budget.h"
#include "core/fields/circuit_state.h"
#include "core/fields/field_ids.h"
#include "core/run/simulated_run.h"
#include "core/run/transient_simulation.h"

namespace vantelio {

class RunService;

class RunSeries : public QObject {
    Q_OBJECT
  public:
    struct Circuit {
        CircuitState circuit;
        std::array<std::string, kVerificationFieldCount> texts;  // what its record keeps
    };

    // referenceBytes: what the references hold, which a message of a run refused for memory names.
    RunSeries(MemoryBudget& budget, std::uint64_t referenceBytes, QObject* parent = nullptr);
    ~RunSeries() override;

    // False when the system gave no thread; nothing runs then.
    bool start(std::vector<Circuit> circuits);
    // The run in progress stops at its next check, and the series ends as cancelled.
    void cancel();
    bool inProgress() const { return m_service != nullptr; }

  signals:
    // completed: runs holds every record; otherwise none, and failed says how the first run
    // that did not complete ended (Cancelled for a cancel), or the system gave no thread.
    void finished(bool completed, const std::vector<RunRecord>& runs, const SimulationOutcome& failed);

  private:
    void startNext();
    void ended(const SimulationOutcome& outcome);
    void finish(bool completed, const SimulationOutcome& failed);

    MemoryBudget& m_budget;
    std::uint64_t m_referenceBytes;
    std::vector<Circuit> m_circuits;
    std::vector<RunRecord> m_runs;
    std::unique_ptr<RunService> m_service;
    bool m_cancelled = false;
};

}  // namespace vantelio
