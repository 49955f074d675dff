#include "core/run/available_memory.h"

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
std::array<std::uint64_t, Count> ProcValues(const std::string& file,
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

// The number a cgroup file holds: bytes, or kUnknown for "max", a missing file or one of
// another form.
std::uint64_t CgroupValue(const std::string& file) {
    std::ifstream in(file);
    std::string text;
    if (!(in >> text) || text == "max") {
        return kUnknown;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || value > (kUnknown - 9) / 10) {
            return kUnknown;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// What the limit of one cgroup folder leaves above its usage.
std::uint64_t CgroupHeadroom(const std::string& folder, const char* limitFile, const char* usageFile) {
    const std::uint64_t limit = CgroupValue(folder + "/" + limitFile);
    // Version 1 writes "no limit" as the largest multiple of the page size below 2^63.
    if (limit == kUnknown || limit >= (std::uint64_t{1} << 62)) {
        return kUnknown;
    }
    const std::uint64_t used = CgroupValue(folder + "/" + usageFile);
    if (used == kUnknown) {
        return limit;
    }
    return limit > used ? limit - used : 0;
}

// The smallest headroom of a cgroup and every cgroup above it, up to the hierarchy's root.
std::uint64_t HierarchyHeadroom(const std::string& mount, std::string path, const char* limitFile,
                                const char* usageFile) {
    std::uint64_t bytes = kUnknown;
    while (true) {
        bytes = std::min(bytes, CgroupHeadroom(mount + path, limitFile, usageFile));
        if (path.empty() || path == "/") {
            return bytes;
        }
        const std::size_t slash = path.find_last_of('/');
        path = slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
    }
}

// What the memory cgroups of the process leave: the unified hierarchy's line "0::PATH", and the
// version 1 memory controller's line "ID:...memory...:PATH" of /proc/self/cgroup.
std::uint64_t CgroupsHeadroom(const std::string& root) {
    std::ifstream in(root + "/proc/self/cgroup");
    std::uint64_t bytes = kUnknown;
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) {
            continue;
        }
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        if (path.empty() || path.front() != '/') {
            continue;
        }
        if (path == "/") {
            path.clear();
        }
        if (line.compare(0, first, "0") == 0 && controllers.empty()) {
            bytes = std::min(
                bytes, HierarchyHeadroom(root + "/sys/fs/cgroup", path, "memory.max", "memory.current"));
            continue;
        }
        std::istringstream list(controllers);
        for (std::string controller; std::getline(list, controller, ',');) {
            if (controller == "memory") {
                bytes = std::min(bytes, HierarchyHeadroom(root + "/sys/fs/cgroup/memory", path,
                                                          "memory.limit_in_bytes", "memory.usage_in_bytes"));
            }
        }
    }
    return bytes;
}

}  // namespace

std::uint64_t AvailableMemoryBytes(const std::string& root) {
    std::uint64_t bytes = kUnknown;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        bytes = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
    bytes = std::min(bytes, ProcValues<1>(root + "/proc/meminfo", {"MemAvailable:"})[0]);
    bytes = std::min(bytes, CgroupsHeadroom(root));
    const auto [size, data] = ProcValues<2>(root + "/proc/self/status", {"VmSize:", "VmData:"});
    bytes = std::min(bytes, Headroom(RLIMIT_AS, size));
    bytes = std::min(bytes, Headroom(RLIMIT_DATA, data));
    return bytes == kUnknown ? std::uint64_t{1} << 30 : bytes;
}

}  // namespace vantelio
