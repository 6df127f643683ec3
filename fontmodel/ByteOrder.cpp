#include "fontmodel/ByteOrder.h"

#include <algorithm>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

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

namespace {

// The wrapping sum of `words` big-endian words, one at a time.
uint32_t SumWordsOneByOne(const uint8_t* data, size_t words) {
    uint32_t sum = 0;
    for (size_t i = 0; i < words; ++i) {
        uint32_t word;
        ReverseBytes(&word, data + 4 * i, 4);
        sum += word;
    }
    return sum;
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TOVREL_SUMS_WITH_AVX2 1

// The same sum eight words at a time, on processors with AVX2: each block of 32 bytes is put in
// host order within the register and added lane by lane, and the eight lanes are added at the
// end. Whole fonts are summed several times per revision, and this takes a fraction of the time.
__attribute__((target("avx2"))) uint32_t SumWordsWithAvx2(const uint8_t* data, size_t words) {
    const __m256i reverseEachWord =
        _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12,  //
                         3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    __m256i lanes = _mm256_setzero_si256();
    size_t i = 0;
    for (; i + 8 <= words; i += 8) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 4 * i));
        lanes = _mm256_add_epi32(lanes, _mm256_shuffle_epi8(block, reverseEachWord));
    }
    alignas(32) uint32_t laneSums[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(laneSums), lanes);
    uint32_t sum = 0;
    for (uint32_t laneSum : laneSums) sum += laneSum;
    return sum + SumWordsOneByOne(data + 4 * i, words - i);
}

bool ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace

uint32_t CalcTableCheckSum(const uint8_t* data, uint32_t length) {
    const size_t words = (static_cast<size_t>(length) + 3) / 4;
#ifdef TOVREL_SUMS_WITH_AVX2
    static const bool hasAvx2 = ProcessorHasAvx2();
    if (hasAvx2) return SumWordsWithAvx2(data, words);
#endif
    return SumWordsOneByOne(data, words);
}

uint32_t CalcZeroPaddedCheckSum(std::span<const uint8_t> bytes) {
    const size_t inWholeWords = bytes.size() & ~size_t{3};
    uint8_t partialWord[4] = {};
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(inWholeWords), bytes.end(), partialWord);
    return CalcTableCheckSum(bytes.data(), static_cast<uint32_t>(inWholeWords)) +
           CalcTableCheckSum(partialWord, sizeof partialWord);
}

}  // namespace tovrel
