#pragma once

// Faulting in the pages of new arrays ahead of the loop that writes them: a few helper threads
// ask the system to map them, chunk by chunk in the order the loop writes them (the same index
// of every array at once), so that the loop finds them mapped instead of taking a fault every
// 4 KB. The memory is the arrays' own, taken only as they would take it anyway; the values are
// not touched. Where the system cannot (an older kernel), nothing is done and the loop faults
// the pages itself. The one place that asks the system for this; a port replaces its source.

#include <atomic>
#include <cstddef>
#include <span>
#include <thread>
#include <vector>

namespace vantelio {

struct MemoryRange {
    void* start;
    std::size_t bytes;
};

class PageFaulting {
  public:
    // Starts helpers over ranges of equal length written in step; nothing for short ranges.
    PageFaulting(std::span<const MemoryRange> ranges, unsigned helpers);
    // Stops the helpers at their next chunk and waits for them.
    ~PageFaulting();
    PageFaulting(const PageFaulting&) = delete;
    PageFaulting& operator=(const PageFaulting&) = delete;

  private:
    void help();

    std::vector<MemoryRange> m_chunks;  // in the order they are faulted in
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_helpers;
};

// Below this many bytes of arrays a run faults its own pages: the helpers would not pay.
inline constexpr std::size_t kPrefaultBytes = std::size_t{64} << 20;

}  // namespace vantelio
