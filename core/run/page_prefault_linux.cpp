/*
 * Cuts the given ranges into page-aligned chunks of at most 2 MB, listing the chunks at one offset
 * of each range before moving to the next offset. Helper threads then claim chunks through a
 * shared counter until the list ends or the stop flag is set. The list is complete before the
 * first helper starts and does not change afterwards, so they read it without a lock.
 */
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "core/run/page_prefault.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace vantelio {
namespace {

constexpr std::size_t kChunk = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;

}  // namespace

PageFaulting::PageFaulting(std::span<const MemoryRange> ranges, unsigned helpers) {
    std::size_t longest = 0;
    for (const MemoryRange& range : ranges) {
        longest = std::max(longest, range.bytes);
    }
    // Whole pages within each range: madvise takes page-aligned starts.
    for (std::size_t offset = 0; offset < longest; offset += kChunk) {
        for (const MemoryRange& range : ranges) {
            const auto base = reinterpret_cast<std::uintptr_t>(range.start);
            const std::uintptr_t end = base + range.bytes;
            // Rounds inward, so no page reaches outside the range: 10000 bytes at 4112 end at
            // 14112 and give 8192 to 12288, one page.
            const std::uintptr_t from = (base + offset + kPage - 1) / kPage * kPage;
            const std::uintptr_t to = std::min(end, base + offset + kChunk) / kPage * kPage;
            if (offset < range.bytes && from < to) {
                m_chunks.push_back({reinterpret_cast<void*>(from), to - from});
            }
        }
    }
    for (unsigned h = 0; h < helpers && !m_chunks.empty(); ++h) {
        try {
            m_helpers.emplace_back([this] { help(); });
        } catch (const std::system_error&) {
            break;  // fewer helpers, or none: the loop faults the rest itself
        }
    }
}

PageFaulting::~PageFaulting() {
    m_stop.store(true, std::memory_order_relaxed);
    // Helpers still read m_chunks, so they must end before the members are destroyed.
    for (std::thread& helper : m_helpers) {
        helper.join();
    }
}

void PageFaulting::help() {
    while (!m_stop.load(std::memory_order_relaxed)) {
        const std::size_t k = m_next.fetch_add(1, std::memory_order_relaxed);
        if (k >= m_chunks.size()) {
            return;
        }
        // Any other error only skips this chunk.
        if (madvise(m_chunks[k].start, m_chunks[k].bytes, MADV_POPULATE_WRITE) != 0 && errno == EINVAL) {
            m_stop.store(true, std::memory_order_relaxed);  // not supported here
        }
    }
}

}  // namespace vantelio
