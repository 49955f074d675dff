#pragma once

#include <cstdint>
#include <string>

namespace vantelio {

// The most memory a new allocation of this process can get without the system running short:
// the smallest of the physical memory, the memory the system reports as available now, what
// the memory cgroups of the process leave (cgroup v2 memory.max less memory.current, v1
// memory.limit_in_bytes less memory.usage_in_bytes, at its own level and every level above,
// found through /proc/self/cgroup), and what the process's own address-space and data limits
// leave. root is prefixed to /proc and /sys (tests give a tree of their own). The one place
// that asks the operating system; a port to another system replaces its source file.
std::uint64_t AvailableMemoryBytes(const std::string& root = {});

// Arrays this small need no question to the system, which takes longer (about 0.2 ms, reading
// its files) than a small run: they are taken to fit.
inline constexpr std::uint64_t kSmallArraysBytes = std::uint64_t{16} << 20;

// The most the arrays of a run may take: three quarters of what is available once the arrays of
// the last run, which the run releases or reuses, count as available again, so that the
// machine keeps room for everything else.
constexpr std::uint64_t ArrayAllowance(std::uint64_t available, std::uint64_t reusable) {
    const std::uint64_t total = available > UINT64_MAX - reusable ? UINT64_MAX : available + reusable;
    return total / 4 * 3;
}

}  // namespace vantelio
