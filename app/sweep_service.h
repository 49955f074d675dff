#pragma once

// "Calcola" of the design curve: the runs of its points (core/curve/design_sweep.h) on a pool of
// worker threads, as many as the machine has cores and no more than the points; each run is the
// single run of its value, measured as it steps, with no arrays, whatever its N. Points are handed out one at
// a time as workers free up; each done point is reported through the event loop, in any order. What crosses
// between the threads goes through the program's own atomics and lock, never through data the toolkit carries
// in its events: the event that wakes the interface thread holds nothing, so the ordering is one the thread
// sanitizer sees. "Annulla" stops the runs in flight at their next
// check and starts no more. The interface stays alive throughout.

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/curve/design_sweep.h"
#include "core/fields/circuit_state.h"
#include "core/run/transient_simulation.h"

namespace vantelio {

class SweepService : public QObject {
    Q_OBJECT
  public:
    explicit SweepService(QObject* parent = nullptr);
    // Stops the runs in flight and waits for the workers.
    ~SweepService() override;

    // Starts the points of a sweep of the circuit, measured at percent of E, their stop texts
    // written with the given decimal separator; workers: at most this many (0: the machine's
    // cores). False when no worker could be started.
    // targetShare: the goal's share of ton (a fraction), if any; once every point is done, the
    // last worker finds where the curves cross it (FindCrossings), with single runs of its own.
    bool start(const CircuitState& circuit, const SweepRange& range, double percent,
               std::string_view decimalSeparator, unsigned workers = 0,
               std::optional<double> targetShare = std::nullopt);
    void cancel();
    // Stops the runs in flight and waits for the workers: when the program ends.
    void stopAndWait();
    bool inProgress() const { return !m_workers.empty(); }
    // The workers of the sweep in progress, or of the last one.
    unsigned workerCount() const { return m_workerCount; }
    std::int32_t pointsDone() const { return m_done.load(std::memory_order_relaxed); }
    std::int32_t pointCount() const { return static_cast<std::int32_t>(m_points.size()); }
    // A point reported done (pointDone), or any once the sweep has finished; while it runs, the
    // workers write the others.
    const SweepPoint& point(std::int32_t k) const { return m_points[static_cast<std::size_t>(k)]; }
    const std::vector<SweepPoint>& points() const { return m_points; }
    // Where the curves of the last sweep cross the target, once it has finished.
    const Crossings& crossings() const { return m_crossings; }
    bool hasPoint(std::int32_t k) const {
        return m_ready[static_cast<std::size_t>(k)].load(std::memory_order_acquire);
    }

  signals:
    void pointDone(std::int32_t k);
    // Every worker has ended; cancelled: "Annulla" stopped the sweep.
    void finished(bool cancelled);

  private slots:
    // On the interface thread: emits pointDone for the points the workers have queued.
    void deliverReports();
    // On the interface thread, once the last worker has ended.
    void collect();

  private:
    void work(std::size_t worker);
    void joinAll();

    CircuitState m_circuit;
    SweepRange m_range;
    double m_percent = 10;
    std::optional<double> m_targetShare;
    Crossings m_crossings;  // written by the last worker, read after the join
    std::string m_separator;
    SimulationOptions m_options;
    std::vector<SweepPoint> m_points;
    std::unique_ptr<std::atomic<bool>[]> m_ready;  // a point's figures are written
    std::mutex m_reportsMutex;
    std::vector<std::int32_t> m_reports;                  // done and not yet reported, under m_reportsMutex
    std::vector<std::unique_ptr<RunControl>> m_controls;  // a worker's, for its run in flight
    std::atomic<std::int32_t> m_next{0};
    std::atomic<std::int32_t> m_done{0};
    std::atomic<unsigned> m_running{0};
    std::atomic<bool> m_cancelled{false};
    unsigned m_workerCount = 0;
    std::vector<std::jthread> m_workers;
};

}  // namespace vantelio
