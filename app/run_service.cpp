#include "app/run_service.h"

#include <QMetaObject>
#include <algorithm>
#include <mutex>
#include <system_error>
#include <utility>

#include "app/deviation_follower.h"
#include "core/exact/exact_deviation.h"
#include "core/run/available_memory.h"

namespace vantelio {

// The worker is a std::jthread of the run's own, not a pooled task: exactly one simulation runs
// at a time, its thread is joined before its results are touched (the join is what hands the
// run back, with no lock), and the destructor can stop and join it, so that the worker never
// outlives the record it fills. Stopping goes through RunControl, a flag that the
// loop reads with a relaxed load at its block boundaries, not through the thread's stop_token,
// so that core stays free of the threading library's types.
struct RunService::Job {
    // The values the run was started with, and the arrays it fills; frozen into the run's
    // record once it has completed.
    std::unique_ptr<SimulatedRun> run = std::make_unique<SimulatedRun>();
    SimulationOptions options;
    RunControl control;
    SimulationOutcome outcome;            // written by the worker; read after the join
    std::uint64_t bytesInReferences = 0;  // what dropping the references would add to the limit
    MemoryBudget::Grant arrays;           // the new arrays' bytes, until they are written
    bool budgeted = false;                // the memory is the budget's, not a limit given
    std::atomic<bool> done{false};        // the worker has written the outcome
};

// The arrays of the last run that nobody holds any more, for the next run to reuse: a run at
// the same N then writes over them instead of having fresh pages mapped and zeroed. Records
// give their arrays back here when their last holder lets them go, on whatever thread that is.
class RunService::SpareArrays {
  public:
    void keep(SimulatedRun& run) {
        const std::lock_guard lock(m_mutex);
        m_vi = std::move(run.Vi);
        m_vc = std::move(run.Vc);
        m_vo = std::move(run.Vo);
        m_blocks = std::move(run.blockExtrema);
    }
    const double* samples() {
        const std::lock_guard lock(m_mutex);
        return m_vi.empty() ? nullptr : m_vi.data();
    }
    std::uint64_t bytes() {
        const std::lock_guard lock(m_mutex);
        return (m_vi.capacity() + m_vc.capacity() + m_vo.capacity()) * sizeof(double);
    }
    void handTo(SimulatedRun& run) {
        const std::lock_guard lock(m_mutex);
        run.Vi = std::exchange(m_vi, {});
        run.Vc = std::exchange(m_vc, {});
        run.Vo = std::exchange(m_vo, {});
        run.blockExtrema = std::exchange(m_blocks, {});
    }

  private:
    std::mutex m_mutex;
    Samples m_vi;
    Samples m_vc;
    Samples m_vo;
    std::vector<TraceRanges> m_blocks;
};

namespace {

// The record of a completed run, shared and immutable; its arrays go back to spare when the last
// holder lets it go (or are freed, once the service is gone).
RunRecord Freeze(std::unique_ptr<SimulatedRun> run, const std::shared_ptr<RunService::SpareArrays>& spare) {
    return RunRecord(run.release(),
                     [spare = std::weak_ptr<RunService::SpareArrays>(spare)](SimulatedRun* record) {
                         const std::unique_ptr<SimulatedRun> owned(record);
                         if (const auto arrays = spare.lock()) {
                             arrays->keep(*owned);
                         }
                     });
}

}  // namespace

std::uint64_t RunService::ArraysLimit(Job& job) {
    SimulatedRun& run = *job.run;
    if (run.N < 1) {
        return UINT64_MAX;  // refused for its count, before any memory
    }
    const std::uint64_t needed = ArraysBytes(static_cast<std::uint64_t>(run.N));
    const std::size_t size = static_cast<std::size_t>(run.N) + 2;
    if (run.Vi.size() == size && run.Vc.size() == size && run.Vo.size() == size) {
        job.arrays = MemoryBudget::Grant();  // written again: no new memory
        return needed;
    }
    // Arrays of another size are released first, and their memory is the system's again.
    const std::uint64_t held = (run.Vi.capacity() + run.Vc.capacity() + run.Vo.capacity()) * sizeof(double);
    job.arrays = m_budget.take(needed, held);
    return job.arrays.granted() ? needed : std::max<std::uint64_t>(1, job.arrays.allowance());
}

RunService::RunService(MemoryBudget& budget, QObject* parent)
    : QObject(parent), m_budget(budget), m_spare(std::make_shared<SpareArrays>()) {}

RunService::~RunService() {
    if (m_job) {
        m_job->control.stopRequested.store(true, std::memory_order_relaxed);
        m_worker.join();
    }
}

bool RunService::start(const CircuitState& circuit, const SimulationOptions& options,
                       std::uint64_t referenceBytes,
                       const std::array<std::string, kVerificationFieldCount>& fieldTexts) {
    if (m_job) {
        return false;
    }
    auto job = std::make_unique<Job>();
    static_cast<CircuitState&>(*job->run) = circuit;
    job->run->fieldTexts = fieldTexts;
    m_spare->handTo(*job->run);
    job->options = options;
    job->options.control = &job->control;
    // The references' arrays stay held through the run: within a limit given to the runs they
    // count in it; against the memory the system has they are taken already. Either way, the
    // message of a run refused for memory says what dropping them would give.
    if (options.memoryLimitBytes != 0) {
        job->options.memoryLimitBytes =
            options.memoryLimitBytes > referenceBytes ? options.memoryLimitBytes - referenceBytes : 1;
        job->bytesInReferences = referenceBytes;
    } else {
        job->options.memoryLimitBytes = ArraysLimit(*job);
        job->budgeted = true;
        job->bytesInReferences = ArrayAllowance(referenceBytes, 0);
    }
    Job* const worker = job.get();
    try {
        m_worker = std::jthread([worker, this] {
            DeviationFollower deviation(*worker->run, worker->control);
            worker->outcome = SimulatePeriods(*worker->run, worker->options);
            // Written (or let go): the system counts the arrays' pages now.
            worker->arrays.release();
            if (worker->outcome.status == SimulationStatus::Completed) {
                // The advice on N runs the circuit again, under the run's own stop, its arrays
                // within what the budget has beside the run's.
                SimulationOptions trials = worker->options;
                MemoryBudget::Grant room;
                if (worker->budgeted) {
                    room = m_budget.takeRoom();
                    trials.memoryLimitBytes = std::max<std::uint64_t>(1, room.bytes());
                }
                worker->run->exactDeviation = DeviationWithAdvice(*worker->run, deviation.finish(), trials);
            }
            worker->done.store(true, std::memory_order_release);
            QMetaObject::invokeMethod(this, "collect", Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        m_spare->keep(*job->run);
        return false;
    }
    m_job = std::move(job);
    return true;
}

void RunService::cancel() {
    if (m_job) {
        m_job->control.stopRequested.store(true, std::memory_order_relaxed);
    }
}

void RunService::cancelAndWait() {
    if (!m_job) {
        return;
    }
    m_job->control.stopRequested.store(true, std::memory_order_relaxed);
    m_worker.join();
    collect();  // the queued call that follows finds no run
}

RunService::Progress RunService::progress() const {
    if (!m_job) {
        return {};
    }
    const SimulatedRun& run = *m_job->run;
    const std::uint64_t steps = m_job->control.stepsDone.load(std::memory_order_relaxed);
    const std::int64_t periods = std::max(0, run.NI);
    const double total = static_cast<double>(run.N) * static_cast<double>(periods);
    Progress progress;
    progress.periods = periods;
    progress.share = total > 0 ? std::min(1.0, static_cast<double>(steps) / total) : 0.0;
    progress.periodsDone =
        run.N > 0 ? std::min<std::int64_t>(
                        periods, static_cast<std::int64_t>(steps / static_cast<std::uint64_t>(run.N)))
                  : 0;
    return progress;
}

RunRecord RunService::takeRun() {
    if (!m_ended || !m_ended->run || m_ended->outcome.status != SimulationStatus::Completed) {
        return nullptr;
    }
    return Freeze(std::move(m_ended->run), m_spare);
}

const double* RunService::spareArrays() const {
    return m_spare->samples();
}

std::uint64_t RunService::spareBytes() const {
    return m_spare->bytes();
}

void RunService::collect() {
    if (!m_job || !m_job->done.load(std::memory_order_acquire)) {
        return;
    }
    if (m_worker.joinable()) {
        m_worker.join();
    }
    m_ended = std::move(m_job);
    SimulationOutcome outcome = m_ended->outcome;
    outcome.bytesInReferences = m_ended->bytesInReferences;
    if (outcome.status != SimulationStatus::Completed) {
        m_spare->keep(*m_ended->run);
    }
    emit ended(outcome);
    m_ended.reset();
}

}  // namespace vantelio
