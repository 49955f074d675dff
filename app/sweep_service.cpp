/*
 * Runs the points of a sweep on a pool of threads and brings their results back to the thread that
 * owns the object. Workers draw point numbers from an atomic counter, write each result into its
 * own slot, set that slot's ready flag and queue the number under a lock. A queued call to
 * deliverReports turns those numbers into signals. The last worker to end looks for the crossings
 * and queues collect, which joins the threads and emits finished.
 */
#include "app/sweep_service.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <mutex>
#include <system_error>

namespace vantelio {

SweepService::SweepService(QObject* parent) : QObject(parent) {
    connect(qApp, &QCoreApplication::aboutToQuit, this, &SweepService::stopAndWait);
}

SweepService::~SweepService() {
    stopAndWait();
}

// Joining empties m_workers, so a collect still queued returns early and finished is not emitted
// for this sweep.
void SweepService::stopAndWait() {
    cancel();
    joinAll();
}

bool SweepService::start(const CircuitState& circuit, const SweepRange& range, double percent,
                         std::string_view decimalSeparator, unsigned workers,
                         std::optional<double> targetShare) {
    // m_workers stays filled until the threads are joined, so no worker can be reading the fields
    // reset below.
    if (inProgress()) {
        return false;
    }
    m_targetShare = targetShare;
    m_crossings = {};
    m_circuit = circuit;
    m_range = range;
    m_percent = percent;
    m_separator = std::string(decimalSeparator);
    // A point that no run reaches (the sweep was stopped first) says so.
    m_points = PointsNotRun(range);
    m_ready = std::make_unique<std::atomic<bool>[]>(m_points.size());
    m_next.store(0);
    m_done.store(0);
    m_cancelled.store(false);
    {
        const std::lock_guard lock(m_reportsMutex);
        m_reports.clear();
    }

    // As many workers as cores and points: a point's run keeps no arrays, so its memory does not
    // depend on its N.
    const unsigned cores = workers != 0 ? workers : std::max(1u, std::thread::hardware_concurrency());
    // With 16 cores and 5 points this gives 5 workers; with 0 points, one worker still starts,
    // finds nothing to do and queues collect.
    const unsigned count = std::max(1u, std::min(cores, static_cast<unsigned>(range.points)));
    m_options = SimulationOptions{};

    m_controls.clear();
    for (unsigned w = 0; w < count; ++w) {
        m_controls.push_back(std::make_unique<RunControl>());
    }
    // Set before the first thread starts, since a quick worker may count itself out while others
    // are still being created.
    m_running.store(count);
    m_workerCount = 0;
    for (unsigned w = 0; w < count; ++w) {
        try {
            m_workers.emplace_back([this, w] { work(w); });
            ++m_workerCount;
        } catch (const std::system_error&) {
            m_running.fetch_sub(count - w);  // the workers that did not start
            break;
        }
    }
    if (m_workerCount == 0) {
        return false;
    }
    return true;
}

void SweepService::work(std::size_t worker) {
    SimulationOptions options = m_options;
    options.control = m_controls[worker].get();
    for (;;) {
        if (m_cancelled.load(std::memory_order_relaxed)) {
            break;
        }
        // Each number goes to one worker; the counter runs past the end, to 8 for 5 points and 3
        // workers.
        const std::int32_t k = m_next.fetch_add(1, std::memory_order_relaxed);
        if (k >= m_range.points) {
            break;
        }
        m_points[static_cast<std::size_t>(k)] =
            RunSweepPoint(m_circuit, m_range, k, m_percent, options, m_separator);
        // The release pairs with the acquire in hasPoint: whoever sees the flag set also sees the
        // whole point.
        m_ready[static_cast<std::size_t>(k)].store(true, std::memory_order_release);
        m_done.fetch_add(1, std::memory_order_relaxed);
        bool wake = false;
        {
            const std::lock_guard lock(m_reportsMutex);
            m_reports.push_back(k);
            wake = m_reports.size() == 1;  // otherwise a delivery is on its way already
        }
        if (wake) {
            QMetaObject::invokeMethod(this, "deliverReports", Qt::QueuedConnection);
        }
    }
    // fetch_sub returns the count before the subtraction, so 1 marks the last worker; acq_rel lets
    // it see the points the others wrote.
    if (m_running.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // The last worker: every point is written, and the crossings are its own to find.
        if (m_targetShare && !m_cancelled.load(std::memory_order_relaxed)) {
            m_crossings =
                FindCrossings(m_circuit, m_range, m_points, *m_targetShare, m_percent, options, m_separator);
        }
        QMetaObject::invokeMethod(this, "collect", Qt::QueuedConnection);
    }
}

void SweepService::deliverReports() {
    std::vector<std::int32_t> reports;
    {
        const std::lock_guard lock(m_reportsMutex);
        // Emptying the queue makes the next push post a new delivery; the signals go out after the
        // lock is released, so slots don't hold up workers.
        reports.swap(m_reports);
    }
    for (const std::int32_t k : reports) {
        if (k < pointCount() && hasPoint(k)) {
            emit pointDone(k);
        }
    }
}

void SweepService::cancel() {
    m_cancelled.store(true, std::memory_order_relaxed);
    for (const std::unique_ptr<RunControl>& control : m_controls) {
        control->stopRequested.store(true, std::memory_order_relaxed);
    }
}

void SweepService::joinAll() {
    for (std::jthread& worker : m_workers) {
        if (worker.joinable()) {
            worker.join();
        }
    }
    m_workers.clear();
}

void SweepService::collect() {
    // A call left over from a sweep already joined finds no workers, or a newer sweep still
    // running.
    if (m_workers.empty() || m_running.load(std::memory_order_acquire) != 0) {
        return;
    }
    // Joining first makes inProgress false, so a slot on finished can start another sweep.
    joinAll();
    deliverReports();  // every point is reported before the end
    emit finished(m_cancelled.load(std::memory_order_relaxed));
}

}  // namespace vantelio
