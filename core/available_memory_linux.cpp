#include "core/available_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

namespace vantelio {
namespace {

constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

// The values of "Name:   value kB" lines of a /proc file, in bytes, in the order of names
// (kUnknown for a name the file lacks). Lines of other forms are passed over.
template <std::size_t Count>
std::array<std::uint64_t, Count> ProcValues(const char* file,
                                            const std::array<std::string_view, Count>& names) {
    std::array<std::uint64_t, Count> values;
    values.fill(kUnknown);
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        std::uint64_t kilobytes = 0;
        if (!(fields >> key >> kilobytes)) {
            continue;
        }
        for (std::size_t k = 0; k < Count; ++k) {
            if (key == names[k]) {
                values[k] = kilobytes * 1024;
            }
        }
    }
    return values;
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
    bytes = std::min(bytes, ProcValues<1>("/proc/meminfo", {"MemAvailable:"})[0]);
    const auto [size, data] = ProcValues<2>("/proc/self/status", {"VmSize:", "VmData:"});
    bytes = std::min(bytes, Headroom(RLIMIT_AS, size));
    bytes = std::min(bytes, Headroom(RLIMIT_DATA, data));
    return bytes == kUnknown ? std::uint64_t{1} << 30 : bytes;
}

}  // namespace vantelio
