/*
 * Checks the estimate of memory that can still be allocated, first on the real machine and then on
 * a made-up /proc and /sys tree. The real tests bound it by physical memory, by the system's own
 * figure and by a lowered address space limit. The FakeSystem tests write cgroup files under a
 * temporary root and expect the tightest limit, less what is used. The last test covers the share
 * of that memory given to a run's arrays.
 */
#include "core/run/available_memory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace vantelio {
namespace {

// This is the real machine's memory even in the FakeSystem tests, so their expected values take
// the smaller of the two figures.
std::uint64_t PhysicalMemory() {
    return static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
           static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// Reads name, number and unit in threes; a line without a unit would put them out of step, but
// MemAvailable comes near the top. A missing entry gives 0, which the caller asserts against.
std::uint64_t MemAvailable() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (in >> key >> kilobytes >> unit) {
        if (key == "MemAvailable:") {
            return kilobytes * 1024;
        }
    }
    return 0;
}

TEST(AvailableMemory, NoMoreThanTheSystemHasNow) {
    const std::uint64_t available = AvailableMemoryBytes();
    EXPECT_GT(available, 0u);
    EXPECT_LE(available, PhysicalMemory());
    const std::uint64_t reported = MemAvailable();
    ASSERT_GT(reported, 0u);
    // The system's figure moves a little between the two readings.
    EXPECT_LE(available, reported + (std::uint64_t{64} << 20));
}

TEST(AvailableMemory, NoMoreThanTheAddressSpaceLimitLeaves) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory fills the address space";
#else
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    std::ifstream status("/proc/self/status");
    std::string key;
    std::uint64_t vmSize = 0;
    for (std::string line; std::getline(status, line);) {
        // "VmSize:" has 7 characters; std::stoull skips the blanks after it and stops before the
        // unit.
        if (line.rfind("VmSize:", 0) == 0) {
            vmSize = std::stoull(line.substr(7)) * 1024;
        }
    }
    ASSERT_GT(vmSize, 0u);
    rlimit lowered = saved;
    // Leaves 256 MiB above what the process already has mapped, so the answer must be at most that
    // and, with some room for mappings made since, above 200 MiB.
    lowered.rlim_cur = vmSize + (std::uint64_t{256} << 20);
    if (saved.rlim_max != RLIM_INFINITY && lowered.rlim_cur > saved.rlim_max) {
        GTEST_SKIP() << "the hard limit is lower";
    }
    ASSERT_EQ(setrlimit(RLIMIT_AS, &lowered), 0);
    const std::uint64_t available = AvailableMemoryBytes();
    // The limit applies to the whole process, so it is put back before any expectation is checked.
    ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);
    EXPECT_LE(available, std::uint64_t{256} << 20);
    EXPECT_GT(available, std::uint64_t{200} << 20);
#endif
}

}  // namespace
}  // namespace vantelio

namespace vantelio {
namespace {

// A /proc and /sys tree of its own, with the files the reader looks at.
class FakeSystem : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/vantelio-memory-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        write("proc/meminfo", "MemTotal:       16000000 kB\nMemAvailable:    8000000 kB\n");
        write("proc/self/status", "Name:\tvantelio\nVmSize:\t  100000 kB\nVmData:\t   50000 kB\n");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // Creates missing directories and replaces an existing file, so a test can change one figure
    // and ask again.
    void write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(root) / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string root;
};

// Decimal, to match the round byte counts in the cgroup files.
constexpr std::uint64_t kMB = 1000 * 1000;

TEST_F(FakeSystem, WithoutCgroupsTheSystemsFigure) {
    EXPECT_EQ(AvailableMemoryBytes(root), std::min<std::uint64_t>(8000000ull * 1024, PhysicalMemory()));
}

TEST_F(FakeSystem, ACgroupV2LimitAtItsLevelOrAbove) {
    write("proc/self/cgroup", "0::/user.slice/app.scope\n");
    write("sys/fs/cgroup/user.slice/app.scope/memory.max", "300000000\n");
    write("sys/fs/cgroup/user.slice/app.scope/memory.current", "100000000\n");
    write("sys/fs/cgroup/user.slice/memory.max", "max\n");
    // 300 MB less 100 MB used; "max" one level up sets no limit.
    EXPECT_EQ(AvailableMemoryBytes(root), 200 * kMB);
    // A tighter limit above it.
    write("sys/fs/cgroup/user.slice/memory.max", "150000000\n");
    write("sys/fs/cgroup/user.slice/memory.current", "100000000\n");
    // The upper level leaves 150 - 100 = 50 MB, less than the 200 MB below it, and the smallest
    // remainder counts.
    EXPECT_EQ(AvailableMemoryBytes(root), 50 * kMB);
    // A container: the cgroup is the root of the mounted hierarchy.
    write("proc/self/cgroup", "0::/\n");
    write("sys/fs/cgroup/memory.max", "300000000\n");
    write("sys/fs/cgroup/memory.current", "290000000\n");
    EXPECT_EQ(AvailableMemoryBytes(root), 10 * kMB);
    // Used beyond the limit: nothing left.
    write("sys/fs/cgroup/memory.current", "310000000\n");
    // 300 - 310 would wrap to a huge number in std::uint64_t, so the difference has to stop at 0.
    EXPECT_EQ(AvailableMemoryBytes(root), 0u);
}

TEST_F(FakeSystem, ACgroupV1MemoryController) {
    // Only the line of the memory controller gives the path to follow, here /box: 300 - 120 = 180
    // MB.
    write("proc/self/cgroup", "9:name=systemd:/\n4:memory:/box\n3:cpuset:/\n");
    write("sys/fs/cgroup/memory/box/memory.limit_in_bytes", "300000000\n");
    write("sys/fs/cgroup/memory/box/memory.usage_in_bytes", "120000000\n");
    write("sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n");  // no limit
    EXPECT_EQ(AvailableMemoryBytes(root), 180 * kMB);
    write("sys/fs/cgroup/memory/box/memory.limit_in_bytes", "9223372036854771712\n");
    EXPECT_EQ(AvailableMemoryBytes(root), std::min<std::uint64_t>(8000000ull * 1024, PhysicalMemory()));
}

TEST(ArrayAllowance, ThreeQuartersOfWhatIsLeftWithTheLastRunsArrays) {
    EXPECT_EQ(ArrayAllowance(400 * kMB, 0), 300 * kMB);
    // The arrays of the last run count as available again: (200 + 200) * 3 / 4 = 300.
    EXPECT_EQ(ArrayAllowance(200 * kMB, 200 * kMB), 300 * kMB);
    // UINT64_MAX + 5 would wrap to 4, so the sum must stay at the maximum; dividing before
    // multiplying keeps the product in range.
    EXPECT_EQ(ArrayAllowance(UINT64_MAX, 5), UINT64_MAX / 4 * 3);
}

}  // namespace
}  // namespace vantelio
