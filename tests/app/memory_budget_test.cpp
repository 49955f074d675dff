#include "app/memory_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "core/run/available_memory.h"

namespace vantelio {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// A system whose available memory goes down as the granted pages are written, and up as they
// are freed, as a memory cgroup's does.
struct FakeSystem {
    const std::uint64_t total;
    std::atomic<std::uint64_t> written{0};
    std::uint64_t available() const { return total - written.load(); }
};

// Runs on many threads ask at once for arrays of every size, write them, hold them and free them:
// what they hold and are granted together never passes the system's memory, though its figure
// does not show a grant until the pages are written (a budget that forgot its grants in flight
// would give each of the twelve runs three quarters of it at once).
TEST(MemoryBudget, ConcurrentGrantsNeverSumPastTheSystemsMemory) {
    FakeSystem system{1024 * kMiB};
    MemoryBudget budget([&] { return system.available(); });
    std::atomic<std::uint64_t> inFlight{0};
    std::atomic<std::uint64_t> most{0};
    std::atomic<int> granted{0};
    std::atomic<int> refused{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> runs;
    for (int t = 0; t < 12; ++t) {
        runs.emplace_back([&, t] {
            std::mt19937_64 random(static_cast<std::uint64_t>(t));
            // Some beyond three quarters of the memory, which no grant ever has.
            std::uniform_int_distribution<std::uint64_t> size(1, 900 * kMiB);
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int k = 0; k < 400; ++k) {
                const std::uint64_t bytes = size(random);
                MemoryBudget::Grant grant = budget.take(bytes);
                if (!grant.granted()) {
                    EXPECT_LT(grant.allowance(), bytes);
                    ++refused;
                    continue;
                }
                ++granted;
                const std::uint64_t now = inFlight += bytes;
                std::uint64_t seen = most.load();
                while (now > seen && !most.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::sleep_for(std::chrono::microseconds(20));
                system.written += bytes;  // the pages are written
                grant.release();          // and held, then freed
                std::this_thread::yield();
                inFlight -= bytes;  // counted out before the system has the memory again
                system.written -= bytes;
            }
        });
    }
    go.store(true);
    for (std::thread& run : runs) {
        run.join();
    }
    EXPECT_LE(most.load(), system.total);
    EXPECT_GT(granted.load(), 100);
    EXPECT_GT(refused.load(), 100);
    EXPECT_EQ(budget.granted(), 0u);
}

// The room is what the system has less what is granted and not yet written; arrays the run
// releases first count as available; a grant given back, or moved away, counts no more.
TEST(MemoryBudget, TheRoomIsTheSystemsLessTheGrantsInFlight) {
    std::uint64_t available = 400 * kMiB;
    MemoryBudget budget([&] { return available; });
    EXPECT_EQ(budget.room(), 300 * kMiB);
    MemoryBudget::Grant first = budget.take(200 * kMiB);
    ASSERT_TRUE(first.granted());
    EXPECT_EQ(budget.room(), 100 * kMiB);
    const MemoryBudget::Grant second = budget.take(150 * kMiB);
    EXPECT_FALSE(second.granted());
    EXPECT_EQ(second.allowance(), 100 * kMiB);
    // Arrays of 200 MiB that the run lets go before it allocates make room for it.
    EXPECT_TRUE(budget.take(150 * kMiB, 200 * kMiB).granted());
    MemoryBudget::Grant moved = std::move(first);
    EXPECT_FALSE(first.granted());
    EXPECT_EQ(budget.granted(), 200 * kMiB);
    moved.release();
    EXPECT_EQ(budget.room(), 300 * kMiB);
    // All the room there is, in one step, for runs that size their arrays to it.
    MemoryBudget::Grant all = budget.takeRoom();
    EXPECT_EQ(all.bytes(), 300 * kMiB);
    EXPECT_EQ(budget.room(), 0u);
    all.release();
    EXPECT_EQ(budget.takeRoom(100 * kMiB).bytes(), 100 * kMiB);
    // Small arrays are given without asking the system, up to a small total.
    available = 0;
    MemoryBudget::Grant small = budget.take(kSmallArraysBytes / 2);
    EXPECT_TRUE(small.granted());
    EXPECT_FALSE(budget.take(kSmallArraysBytes).granted());
}

}  // namespace
}  // namespace vantelio
