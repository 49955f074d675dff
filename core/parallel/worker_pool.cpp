/*
 * Runs one job at a time on waiting threads and the caller. run publishes the task and its worker
 * count under m_mutex and raises m_job; each helper in serve compares that number with the last
 * one it saw, does its share if it has one and counts itself off in m_running. The last one wakes
 * the caller.
 */
#include "core/parallel/worker_pool.h"

#include <algorithm>
#include <system_error>

namespace vantelio {

WorkerPool::WorkerPool(unsigned helpers) {
    m_threads.reserve(helpers);
    for (unsigned k = 0; k < helpers; ++k) {
        try {
            m_threads.emplace_back([this, k] { serve(k); });
        } catch (const std::system_error&) {
            break;  // fewer helpers: the jobs take as many workers as there are
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex so that a helper between its test and its sleep cannot miss the
        // wake-up.
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void WorkerPool::run(unsigned workers, const std::function<void(unsigned)>& task) {
    const std::lock_guard turn(m_turn);
    workers = std::clamp(workers, 1u, size());
    {
        const std::lock_guard lock(m_mutex);
        m_task = &task;
        m_workers = workers;
        m_running = workers - 1;
        ++m_job;
    }
    if (workers > 1) {
        m_wake.notify_all();
    }
    task(0);
    std::unique_lock lock(m_mutex);
    m_finished.wait(lock, [this] { return m_running == 0; });
    m_task = nullptr;
}

void WorkerPool::serve(unsigned helper) {
    std::uint64_t seen = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || m_job != seen; });
        if (m_stopping) {
            return;
        }
        seen = m_job;
        // A job waits for the helpers it has asked for, so none of them misses it.
        const unsigned worker = helper + 1;
        if (worker >= m_workers) {
            continue;
        }
        const std::function<void(unsigned)>& task = *m_task;
        // Unlocked during the task so that the shares can run at the same time.
        lock.unlock();
        task(worker);
        lock.lock();
        if (--m_running == 0) {
            m_finished.notify_one();
        }
    }
}

}  // namespace vantelio
