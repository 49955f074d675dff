#include "core/parallel/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace vantelio {
namespace {

// Each job gives every worker index once, on distinct threads, and returns after all of them:
// over many jobs in a row, none is missed by a helper that was still asleep from the last.
TEST(WorkerPool, EveryJobRunsEachWorkerOnceAndWaitsForThem) {
    WorkerPool pool(5);
    ASSERT_EQ(pool.size(), 6u);
    for (unsigned job = 0; job < 2000; ++job) {
        const unsigned workers = 1 + job % 6;
        std::vector<std::atomic<int>> runs(6);
        std::vector<std::thread::id> threads(6);
        pool.run(workers, [&](unsigned w) {
            threads[w] = std::this_thread::get_id();
            runs[w].fetch_add(1);
        });
        for (unsigned w = 0; w < 6; ++w) {
            ASSERT_EQ(runs[w].load(), w < workers ? 1 : 0) << "job " << job << ", worker " << w;
        }
        EXPECT_EQ(threads[0], std::this_thread::get_id());
        EXPECT_EQ(std::set<std::thread::id>(threads.begin(), threads.begin() + workers).size(), workers);
    }
}

// More workers than the pool has are the pool's; none is no job of zero workers but one.
TEST(WorkerPool, AskingForMoreOrNoneTakesWhatThereIs) {
    WorkerPool pool(2);
    std::atomic<int> runs{0};
    pool.run(50, [&](unsigned w) {
        EXPECT_LT(w, 3u);
        runs.fetch_add(1);
    });
    EXPECT_EQ(runs.load(), 3);
    pool.run(0, [&](unsigned) { runs.fetch_add(1); });
    EXPECT_EQ(runs.load(), 4);
    WorkerPool alone(0);
    alone.run(4, [&](unsigned w) { EXPECT_EQ(w, 0u); });
}

// Jobs from two threads at once take turns: no worker of one runs beside a worker of the other.
TEST(WorkerPool, JobsFromTwoThreadsTakeTurns) {
    WorkerPool pool(3);
    std::atomic<int> inside[2] = {0, 0};
    std::atomic<bool> overlapped{false};
    const auto jobs = [&](int caller) {
        for (int k = 0; k < 300; ++k) {
            pool.run(4, [&](unsigned) {
                inside[caller].fetch_add(1);
                if (inside[1 - caller].load() != 0) {
                    overlapped = true;
                }
                std::this_thread::yield();
                inside[caller].fetch_sub(1);
            });
        }
    };
    std::thread other(jobs, 1);
    jobs(0);
    other.join();
    EXPECT_FALSE(overlapped.load());
}

}  // namespace
}  // namespace vantelio
