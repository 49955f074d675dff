#pragma once

#include <cstdint>

namespace vantelio {

// The most memory a new allocation of this process can get without the system running short:
// the smallest of the physical memory, the memory the system reports as available now, and
// what the process's own address-space and data limits leave. The one place that asks the
// operating system; a port to another system replaces its source file.
std::uint64_t AvailableMemoryBytes();

}  // namespace vantelio
