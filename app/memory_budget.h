#pragma once

// The memory of the session's run arrays, decided in one place. A run asks the budget for its
// arrays' bytes before it allocates them, and holds the grant while it writes them. The budget
// gives out three quarters of what the system reports available (the rest is the machine's, for
// everything else), less what it has granted to runs still writing: the pages of new arrays are
// not in the system's figures until they are written, so two runs asking at once would otherwise
// both be given the same memory. Arrays that are held (the run shown, the references, the spare
// arrays) are in the system's figures already.
//
// Small arrays are given without a question to the system, which takes longer (about 0.2 ms,
// reading its files) than a small run; they count in the grants all the same.

#include <cstdint>
#include <functional>
#include <mutex>

namespace vantelio {

class MemoryBudget {
  public:
    // The bytes the system has available now; by default AvailableMemoryBytes.
    using Source = std::function<std::uint64_t()>;
    explicit MemoryBudget(Source available = {});

    // Bytes granted to a run while it writes its arrays; given back when it goes.
    class Grant {
      public:
        Grant() = default;
        Grant(Grant&& other) noexcept;
        Grant& operator=(Grant&& other) noexcept;
        ~Grant() { release(); }
        bool granted() const { return m_budget != nullptr; }
        std::uint64_t bytes() const { return m_bytes; }
        // What the budget could give when this was asked for: the limit a refused run is told.
        std::uint64_t allowance() const { return m_allowance; }
        void release();

      private:
        friend class MemoryBudget;
        MemoryBudget* m_budget = nullptr;
        std::uint64_t m_bytes = 0;
        std::uint64_t m_allowance = 0;
    };

    // A grant of the bytes where they fit now; otherwise none, with the allowance it had.
    // reusable: bytes of arrays held now that the run releases before it allocates, which count
    // as available.
    Grant take(std::uint64_t bytes, std::uint64_t reusable = 0);
    // As much as there is room for now, up to most: for runs that size their arrays to it.
    Grant takeRoom(std::uint64_t most = UINT64_MAX);
    // The most one grant could have now.
    std::uint64_t room(std::uint64_t reusable = 0);
    // What the runs still writing hold.
    std::uint64_t granted() const;

  private:
    std::uint64_t roomLocked(std::uint64_t reusable, std::uint64_t bytes);
    void give(std::uint64_t bytes);

    Source m_available;
    mutable std::mutex m_mutex;
    std::uint64_t m_granted = 0;
};

}  // namespace vantelio
