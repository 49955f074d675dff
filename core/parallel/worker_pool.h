#pragma once

// Threads kept waiting for work, so that a short parallel job (a Monte Carlo of a few
// milliseconds) does not pay for starting and joining threads each time: started once, they
// take the workers' shares of each job and sleep between jobs.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vantelio {

class WorkerPool {
  public:
    // helpers threads beside the caller's; fewer where the system grants fewer.
    explicit WorkerPool(unsigned helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The workers a job can have: the helpers and the caller.
    unsigned size() const { return static_cast<unsigned>(m_threads.size()) + 1; }

    // task(w) for each w in [0, workers), at most size(): worker 0 on the calling thread, the
    // others on the helpers. Returns once every one has returned. Jobs from several threads
    // take turns.
    void run(unsigned workers, const std::function<void(unsigned)>& task);

  private:
    void serve(unsigned helper);

    std::mutex m_turn;  // one job at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    const std::function<void(unsigned)>* m_task = nullptr;
    unsigned m_workers = 0;
    unsigned m_running = 0;
    std::uint64_t m_job = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace vantelio
