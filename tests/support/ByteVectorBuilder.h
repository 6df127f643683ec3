#pragma once
// Builds a byte vector field by field, numbers big-endian, so that a test fixture reads as an
// annotated layout, one field per line:
//
//   const std::vector<uint8_t> offsetTable = CByteVectorBuilder()
//       .Text("OTTO")  // sfntVersion
//       .U16(1)        // numTables
//       .Zeros(6)      // searchRange, entrySelector, rangeShift
//       .Build();

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace tovrel {

class CByteVectorBuilder {
  public:
    CByteVectorBuilder& U8(uint8_t value);
    CByteVectorBuilder& U16(uint16_t value);
    CByteVectorBuilder& U32(uint32_t value);
    CByteVectorBuilder& I32(int32_t value);
    // Several fields of one width, for a record on one line: .U16s({1, 0, 0, 4, 12, 0}).
    CByteVectorBuilder& U8s(std::initializer_list<uint8_t> values);
    CByteVectorBuilder& U16s(std::initializer_list<uint16_t> values);
    CByteVectorBuilder& U32s(std::initializer_list<uint32_t> values);
    // The text's bytes, without a terminating zero.
    CByteVectorBuilder& Text(std::string_view text);
    // The text's bytes followed by zeros up to `size` bytes (the text must not be longer).
    CByteVectorBuilder& Padded(std::string_view text, size_t size);
    CByteVectorBuilder& Bytes(std::span<const uint8_t> bytes);
    CByteVectorBuilder& Zeros(size_t count);

    // Bytes so far: the offset the next field will have.
    size_t Size() const { return bytes_.size(); }
    std::vector<uint8_t> Build() const { return bytes_; }

  private:
    CByteVectorBuilder& Number(uint64_t value, size_t width);

    std::vector<uint8_t> bytes_;
};

// `value` as `width` big-endian bytes, for overwriting a field of a fixture.
std::vector<uint8_t> BigEndianBytes(uint64_t value, size_t width);

// Big-endian fields of a byte vector, for reading and changing a fixture in place; an offset
// outside the vector throws std::out_of_range.
uint32_t ReadBigEndian32(const std::vector<uint8_t>& bytes, size_t offset);
uint16_t ReadBigEndian16(const std::vector<uint8_t>& bytes, size_t offset);
void WriteBigEndian32(std::vector<uint8_t>* bytes, size_t offset, uint32_t value);
void WriteBigEndian16(std::vector<uint8_t>* bytes, size_t offset, uint16_t value);

}  // namespace tovrel
