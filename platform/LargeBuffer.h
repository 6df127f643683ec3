#pragma once
// Byte buffers of whole font files (tens of megabytes). Touching fresh memory page by page is
// what such a buffer mostly costs; where the system offers large pages for it, they are used.

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace tovrel {

// Makes *buffer hold `size` zero bytes (its earlier content is dropped). Throws std::bad_alloc
// like std::vector when the memory cannot be had.
void ResizeZeroFilled(std::vector<uint8_t>* buffer, size_t size);

// Memory of `size` bytes that the system hands out already zero, or null when it cannot be
// had; FreeZeroedMemory gives it back with the same size.
void* AllocateZeroedMemory(size_t size);
void FreeZeroedMemory(void* memory, size_t size);

// An allocator whose memory comes zero from the system, and which leaves value-initialised
// elements as they are, so that a vector sized once over fresh memory is zero without being
// written. Memory a vector used before (shrunk, then grown again within its capacity) keeps its
// old bytes: size such a buffer with ResizeZeroFilled only.
template <typename T>
struct CZeroedAllocator {
    using value_type = T;

    CZeroedAllocator() = default;
    template <typename U>
    CZeroedAllocator(const CZeroedAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        void* memory =
            count > SIZE_MAX / sizeof(T) ? nullptr : AllocateZeroedMemory(count * sizeof(T));
        if (memory == nullptr) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, size_t count) noexcept {
        FreeZeroedMemory(memory, count * sizeof(T));
    }

    // Value-initialisation writes nothing: the memory is zero already.
    template <typename U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const CZeroedAllocator<U>&) const noexcept {
        return true;
    }
};

// A byte buffer over memory that is zero from the system.
using CZeroedBuffer = std::vector<uint8_t, CZeroedAllocator<uint8_t>>;

// Makes *buffer hold `size` zero bytes in fresh memory (its earlier content is dropped), without
// writing them. Throws std::bad_alloc when the memory cannot be had.
inline void ResizeZeroFilled(CZeroedBuffer* buffer, size_t size) {
    CZeroedBuffer().swap(*buffer);
    buffer->resize(size);
}

}  // namespace tovrel
