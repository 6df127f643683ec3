#pragma once
// The word sum of a whole font file, taken from its table directory rather than from its bytes.

#include <cstdint>
#include <optional>
#include <span>

namespace tovrel {

// The wrapping sum of the big-endian words of the first `length` bytes of `image`
// (CalcTableCheckSum over them), taken from the table directory: the words of the offset table
// and of the `numTables` directory records, plus the checksum each record holds. It is that sum
// only when each checksum is the sum of its table and every byte behind the directory that no
// table covers is zero (the bytes past `length` in its last word too), which the caller vouches
// for: an image whose tables were written over zeroed memory. Everything else is checked here:
// nothing is answered where the tables' words would not be the file's words, because a table
// does not start on a word, does not lie inside `length` behind the directory, or overlaps
// another, or where `image` does not hold the directory.
std::optional<uint32_t> SumFileFromDirectory(std::span<const uint8_t> image, uint32_t length,
                                             uint16_t numTables);

}  // namespace tovrel
