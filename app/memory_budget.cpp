/*
 * Keeps one total of the bytes granted, behind a mutex, and hands out grants that take their share
 * off it when they are released. A request works out the room and books its bytes under the same
 * lock, so two runs asking at once cannot be given the same room. Each grant points back at its
 * budget, which therefore has to outlive it.
 */
#include "app/memory_budget.h"

#include <algorithm>
#include <utility>

#include "core/run/available_memory.h"

namespace vantelio {

MemoryBudget::MemoryBudget(Source available) : m_available(std::move(available)) {
    if (!m_available) {
        m_available = [] { return AvailableMemoryBytes(); };
    }
}

MemoryBudget::Grant::Grant(Grant&& other) noexcept
    : m_budget(std::exchange(other.m_budget, nullptr)),
      m_bytes(std::exchange(other.m_bytes, 0)),
      m_allowance(other.m_allowance) {}

MemoryBudget::Grant& MemoryBudget::Grant::operator=(Grant&& other) noexcept {
    if (this != &other) {
        release();
        m_budget = std::exchange(other.m_budget, nullptr);
        m_bytes = std::exchange(other.m_bytes, 0);
        m_allowance = other.m_allowance;
    }
    return *this;
}

void MemoryBudget::Grant::release() {
    if (m_budget != nullptr) {
        // The pointer is cleared before the call, so a second release, or the destructor after it,
        // gives nothing back.
        std::exchange(m_budget, nullptr)->give(m_bytes);
        m_bytes = 0;
    }
}

// Callers hold m_mutex already; it is not recursive, so locking it here would deadlock.
std::uint64_t MemoryBudget::roomLocked(std::uint64_t reusable, std::uint64_t bytes) {
    // Small arrays beside small grants need no question to the system.
    if (bytes <= kSmallArraysBytes && m_granted <= kSmallArraysBytes - bytes) {
        return kSmallArraysBytes - m_granted;
    }
    const std::uint64_t allowance = ArrayAllowance(m_available(), reusable);
    // With an allowance of 10 and 12 granted the room is 0; the unsigned subtraction alone would
    // wrap round.
    return allowance > m_granted ? allowance - m_granted : 0;
}

MemoryBudget::Grant MemoryBudget::take(std::uint64_t bytes, std::uint64_t reusable) {
    const std::lock_guard lock(m_mutex);
    Grant grant;
    grant.m_allowance = roomLocked(reusable, bytes);
    if (bytes <= grant.m_allowance) {
        m_granted += bytes;
        grant.m_budget = this;
        grant.m_bytes = bytes;
    }
    return grant;
}

MemoryBudget::Grant MemoryBudget::takeRoom(std::uint64_t most) {
    const std::lock_guard lock(m_mutex);
    Grant grant;
    // The largest size keeps roomLocked off its shortcut for small arrays, so the system is asked.
    grant.m_allowance = roomLocked(0, UINT64_MAX);
    grant.m_bytes = std::min(most, grant.m_allowance);
    grant.m_budget = this;
    m_granted += grant.m_bytes;
    return grant;
}

std::uint64_t MemoryBudget::room(std::uint64_t reusable) {
    const std::lock_guard lock(m_mutex);
    return roomLocked(reusable, UINT64_MAX);
}

std::uint64_t MemoryBudget::granted() const {
    const std::lock_guard lock(m_mutex);
    return m_granted;
}

void MemoryBudget::give(std::uint64_t bytes) {
    const std::lock_guard lock(m_mutex);
    m_granted -= bytes;
}

}  // namespace vantelio
