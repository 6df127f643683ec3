#include "platform/LargeBuffer.h"

#include <sys/mman.h>

#include <cstdlib>

namespace tovrel {

namespace {

// Buffers from this size on are worth large pages, and are mapped straight from the system.
constexpr size_t kLargePageSize = size_t{2} << 20;

// Asks for large pages over the whole large-page-aligned part of [data, data + size), before
// any of it is touched. Only advice: where it is not followed, the buffer works the same.
void AdviseLargePages(uint8_t* data, size_t size) {
#ifdef MADV_HUGEPAGE
    const uintptr_t start =
        (reinterpret_cast<uintptr_t>(data) + kLargePageSize - 1) & ~(uintptr_t{kLargePageSize} - 1);
    const uintptr_t end =
        (reinterpret_cast<uintptr_t>(data) + size) & ~(uintptr_t{kLargePageSize} - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

}  // namespace

void ResizeZeroFilled(std::vector<uint8_t>* buffer, size_t size) {
    std::vector<uint8_t>().swap(*buffer);
    if (size >= kLargePageSize) {
        buffer->reserve(size);  // allocates without touching
        AdviseLargePages(buffer->data(), size);
    }
    buffer->resize(size, 0);
}

void* AllocateZeroedMemory(size_t size) {
    if (size < kLargePageSize) return std::calloc(size == 0 ? 1 : size, 1);
    // A fresh anonymous mapping is zero; calloc could hand back reused heap memory and clear it.
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    AdviseLargePages(static_cast<uint8_t*>(memory), size);
    return memory;
}

void FreeZeroedMemory(void* memory, size_t size) {
    if (memory == nullptr) return;
    if (size < kLargePageSize) {
        std::free(memory);
    } else {
        munmap(memory, size);
    }
}

}  // namespace tovrel
