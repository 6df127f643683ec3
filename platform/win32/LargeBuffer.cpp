#include "platform/LargeBuffer.h"

#include <windows.h>

namespace tovrel {

// Large pages on Windows need a privilege ordinary users lack; plain pages it is.
void ResizeZeroFilled(std::vector<uint8_t>* buffer, size_t size) {
    std::vector<uint8_t>().swap(*buffer);
    buffer->resize(size, 0);
}

// Committed virtual memory is zero when it is first touched.
void* AllocateZeroedMemory(size_t size) {
    return VirtualAlloc(nullptr, size == 0 ? 1 : size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreeZeroedMemory(void* memory, size_t) {
    if (memory != nullptr) VirtualFree(memory, 0, MEM_RELEASE);
}

}  // namespace tovrel
