#pragma once

// An allocator whose memory is zero from the start and whose elements a vector leaves as they
// are when it makes them without a value: calloc takes fresh pages from the system untouched
// (they are zero already) and clears only memory it reuses. A vector of n doubles made so is
// zero without a pass over it, and its pages are faulted in only where they are first written.
// A vector that shrinks and grows again within its capacity gets back what it held: make a new
// one for zeros.

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

namespace vantelio {

template <class T>
struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        void* memory = std::calloc(n, sizeof(T));
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

    // Without a value: default-initialised, which leaves a double as calloc made it.
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

}  // namespace vantelio
