#include "app/deviation_follower.h"

#include <chrono>
#include <system_error>

namespace vantelio {

DeviationFollower::DeviationFollower(const SimulatedRun& run, RunControl& control)
    : m_run(run), m_control(control) {
    if (run.N < kWorthAThread) {
        return;
    }
    try {
        m_idle.store(false, std::memory_order_relaxed);
        m_thread = std::jthread([this] { follow(); });
    } catch (const std::system_error&) {
        m_idle.store(true, std::memory_order_relaxed);  // one pass after the loop, then
    }
}

DeviationFollower::~DeviationFollower() {
    stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

ExactDeviation DeviationFollower::finish() {
    stop();
    // The thread's last range taken: its samples and its scan are this thread's from here.
    while (!m_idle.load(std::memory_order_acquire)) {
        std::this_thread::yield();
    }
    if (!CoversSamples(m_run) || m_run.N < 2) {
        return {};
    }
    if (!m_scan) {
        m_scan.emplace(m_run);
    }
    m_scan->scan(m_run.Vo.data(), m_done + 1, m_run.N);
    return m_scan->result();
}

void DeviationFollower::stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop.store(true, std::memory_order_relaxed);
    }
    m_wake.notify_one();
}

void DeviationFollower::follow() {
    while (!m_stop.load(std::memory_order_relaxed)) {
        // The samples written for good, up to an anchor of the scan: the ranges then start at
        // anchors, and the figure is the one pass's, bit for bit.
        const std::int64_t published = m_control.lastPeriodWritten.load(std::memory_order_acquire);
        const std::int64_t written = DeviationScan::anchoredEnd(published);
        if (written > m_done) {
            if (!m_scan) {
                m_scan.emplace(m_run);  // the run's Dt is set: the last period has begun
            }
            m_scan->scan(m_run.Vo.data(), m_done + 1, written);
            m_done = written;
        }
        if (published > 0 && m_run.N - published <= kAwakeSamples) {
            std::this_thread::yield();  // the end is near: awake for it
            continue;
        }
        // Before the last period nothing is to be done for a while; within it, the stretch
        // between two anchors takes some tens of microseconds to write.
        std::unique_lock lock(m_mutex);
        if (!m_stop.load(std::memory_order_relaxed)) {
            m_wake.wait_for(lock, m_scan ? std::chrono::microseconds(20) : std::chrono::milliseconds(1));
        }
    }
    m_idle.store(true, std::memory_order_release);
}

}  // namespace vantelio
