/*
 * Holds AvailableMemoryBytes() against figures taken from Linux itself: the physical pages, the
 * kernel's own MemAvailable, and the room that a lowered address-space limit leaves. The second
 * test changes a limit of the whole process, so it puts the saved one back before checking the
 * answer.
 */
#include "core/available_memory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace vantelio {
namespace {

std::uint64_t PhysicalMemory() {
    return static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
           static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

std::uint64_t MemAvailable() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    // Reads key, number and unit in threes, which holds because MemAvailable stands above the
    // meminfo lines without a unit. Where the key is not found the result is 0, which the caller
    // asserts against.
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
        if (line.rfind("VmSize:", 0) == 0) {
            vmSize = std::stoull(line.substr(7)) * 1024;
        }
    }
    ASSERT_GT(vmSize, 0u);
    rlimit lowered = saved;
    // The limit counts what is already mapped, so 256 MiB above VmSize is the room left.
    lowered.rlim_cur = vmSize + (std::uint64_t{256} << 20);
    if (saved.rlim_max != RLIM_INFINITY && lowered.rlim_cur > saved.rlim_max) {
        GTEST_SKIP() << "the hard limit is lower";
    }
    ASSERT_EQ(setrlimit(RLIMIT_AS, &lowered), 0);
    const std::uint64_t available = AvailableMemoryBytes();
    ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);
    EXPECT_LE(available, std::uint64_t{256} << 20);
    // The 56 MiB below the room left allow for what the process maps after VmSize was read.
    EXPECT_GT(available, std::uint64_t{200} << 20);
#endif
}

}  // namespace
}  // namespace vantelio
