#pragma once
// Byte order, alignment and the table checksum. Every number in a font or a patch is
// big-endian and is converted one field at a time through ReverseBytes; no structure is ever
// laid over file bytes.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tovrel {

// Copies `size` bytes (1 to 12) from src to dst in reverse order; dst and src may overlap or be
// the same address. Reading a field: ReverseBytes(&host, field, width); writing: the reverse.
void ReverseBytes(void* dst, const void* src, size_t size);

// `value` rounded up to the next multiple of 4 (0 stays 0). Used only on lengths.
int32_t RoundUp4(int32_t value);

// RoundUp4 for an unsigned 32-bit length from a file, in 64 bits so that no length wraps to 0.
uint64_t PaddedSize(uint32_t length);

// The OpenType table checksum: the wrapping sum of the big-endian 32-bit words over `length`
// rounded up to a multiple of 4. The caller's buffer must hold that many bytes; the bytes past
// `length` take part as they are (zero in every buffer this program builds).
uint32_t CalcTableCheckSum(const uint8_t* data, uint32_t length);

// CalcTableCheckSum over all of `bytes` as if they were followed by zeros up to a whole word,
// without reading past their end: the sum of a table or a file held without its padding.
uint32_t CalcZeroPaddedCheckSum(std::span<const uint8_t> bytes);

}  // namespace tovrel
