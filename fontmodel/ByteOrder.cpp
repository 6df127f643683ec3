#include "fontmodel/ByteOrder.h"

#include <cstring>

namespace tovrel {

void ReverseBytes(void* dst, const void* src, size_t size) {
    constexpr size_t kMaxSize = 12;
    if (size > kMaxSize) size = kMaxSize;
    unsigned char temporary[kMaxSize];
    std::memcpy(temporary, src, size);
    auto* out = static_cast<unsigned char*>(dst);
    for (size_t i = 0; i < size; ++i) out[i] = temporary[size - 1 - i];
}

int32_t RoundUp4(int32_t value) {
    return static_cast<int32_t>((static_cast<uint32_t>(value) + 3u) & ~3u);
}

uint64_t PaddedSize(uint32_t length) {
    return (static_cast<uint64_t>(length) + 3) & ~uint64_t{3};
}

uint32_t CalcTableCheckSum(const uint8_t* data, uint32_t length) {
    const uint32_t words = static_cast<uint32_t>((static_cast<uint64_t>(length) + 3) / 4);
    uint32_t sum = 0;
    for (uint32_t i = 0; i < words; ++i) {
        uint32_t word;
        ReverseBytes(&word, data + 4 * static_cast<size_t>(i), 4);
        sum += word;
    }
    return sum;
}

}  // namespace tovrel
