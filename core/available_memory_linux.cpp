#include "core/available_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace vantelio {
namespace {

constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

// A "Name:   value kB" line of a /proc file, in bytes.
std::uint64_t ProcValue(const char* file, const std::string& name) {
    std::ifstream in(file);
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (in >> key >> kilobytes) {
        std::getline(in, unit);
        if (key == name) {
            return kilobytes * 1024;
        }
    }
    return kUnknown;
}

// What a resource limit leaves above what the process already uses.
std::uint64_t Headroom(int resource, std::uint64_t used) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return kUnknown;
    }
    const auto cap = static_cast<std::uint64_t>(limit.rlim_cur);
    if (used == kUnknown) {
        return cap;
    }
    return cap > used ? cap - used : 0;
}

}  // namespace

std::uint64_t AvailableMemoryBytes() {
    std::uint64_t bytes = kUnknown;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        bytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
    bytes = std::min(bytes, ProcValue("/proc/meminfo", "MemAvailable:"));
    bytes = std::min(bytes, Headroom(RLIMIT_AS, ProcValue("/proc/self/status", "VmSize:")));
    bytes = std::min(bytes, Headroom(RLIMIT_DATA, ProcValue("/proc/self/status", "VmData:")));
    return bytes == kUnknown ? std::uint64_t{1} << 30 : bytes;
}

}  // namespace vantelio
