#pragma once

// The deviation of a run's last period from the exact solution (core/exact/exact_deviation.h),
// taken on a thread of its own as the run writes that period, stretch after stretch, while its
// samples are fresh in the caches: the run then waits only for the samples of its last
// stretch. A period under kWorthAThread samples takes it after the loop, in one pass. The
// thread sleeps between stretches, and spins through the last of them, so that the end of the
// run finds it awake.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "core/exact/exact_deviation.h"
#include "core/run/simulated_run.h"
#include "core/run/transient_simulation.h"

namespace vantelio {

class DeviationFollower {
  public:
    static constexpr std::int64_t kWorthAThread = 100000;  // samples a period
    static constexpr std::int64_t kAwakeSamples = 65536;   // the last ones, well under a millisecond

    // Before the run starts: the run's record and its control, which the simulation fills.
    DeviationFollower(const SimulatedRun& run, RunControl& control);
    ~DeviationFollower();

    // Once the run has completed: the deviation, with the samples the thread has not taken yet.
    ExactDeviation finish();

  private:
    void stop();
    void follow();

    const SimulatedRun& m_run;
    RunControl& m_control;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_idle{true};  // the thread takes no more samples
    std::optional<DeviationScan> m_scan;
    std::int64_t m_done = 1;  // the samples up to this one are taken
    std::jthread m_thread;
};

}  // namespace vantelio
