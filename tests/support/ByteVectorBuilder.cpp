/*
 * Appends fields to a growing byte vector and reads or overwrites big-endian numbers in a finished
 * one. The integer methods all end in Number, which encodes through BigEndianBytes, while text,
 * raw bytes and zeros are appended directly. Fields land in the order of the calls, and each
 * appending method returns the builder so that calls chain.
 */
#include "support/ByteVectorBuilder.h"

#include <cassert>

namespace tovrel {

CByteVectorBuilder& CByteVectorBuilder::Number(uint64_t value, size_t width) {
    const std::vector<uint8_t> field = BigEndianBytes(value, width);
    bytes_.insert(bytes_.end(), field.begin(), field.end());
    return *this;
}

CByteVectorBuilder& CByteVectorBuilder::U8(uint8_t value) {
    return Number(value, 1);
}
CByteVectorBuilder& CByteVectorBuilder::U16(uint16_t value) {
    return Number(value, 2);
}
CByteVectorBuilder& CByteVectorBuilder::U32(uint32_t value) {
    return Number(value, 4);
}
CByteVectorBuilder& CByteVectorBuilder::I32(int32_t value) {
    // The cast keeps the two's complement bits: -2 is stored as FF FF FF FE.
    return Number(static_cast<uint32_t>(value), 4);
}

CByteVectorBuilder& CByteVectorBuilder::U8s(std::initializer_list<uint8_t> values) {
    for (uint8_t value : values) U8(value);
    return *this;
}

CByteVectorBuilder& CByteVectorBuilder::U16s(std::initializer_list<uint16_t> values) {
    for (uint16_t value : values) U16(value);
    return *this;
}

CByteVectorBuilder& CByteVectorBuilder::U32s(std::initializer_list<uint32_t> values) {
    for (uint32_t value : values) U32(value);
    return *this;
}

CByteVectorBuilder& CByteVectorBuilder::Text(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

CByteVectorBuilder& CByteVectorBuilder::Padded(std::string_view text, size_t size) {
    // A longer text would make the subtraction below wrap round to a huge count of zeros.
    assert(text.size() <= size);
    Text(text);
    return Zeros(size - text.size());
}

CByteVectorBuilder& CByteVectorBuilder::Bytes(std::span<const uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

CByteVectorBuilder& CByteVectorBuilder::Zeros(size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
}

std::vector<uint8_t> BigEndianBytes(uint64_t value, size_t width) {
    std::vector<uint8_t> bytes(width);
    for (size_t i = 0; i < width; ++i) {
        // Fills from the end: 0x0102 with width 4 gives 00 00 01 02. Higher bytes that do not fit
        // are dropped, and a width above 8 would shift by more bits than the value has.
        bytes[width - 1 - i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return bytes;
}

uint32_t ReadBigEndian32(const std::vector<uint8_t>& bytes, size_t offset) {
    // Widened before the shift, because a byte of 0x80 or more shifted by 24 does not fit a signed
    // int.
    return uint32_t{bytes.at(offset)} << 24 | uint32_t{bytes.at(offset + 1)} << 16 |
           uint32_t{bytes.at(offset + 2)} << 8 | bytes.at(offset + 3);
}

uint16_t ReadBigEndian16(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes.at(offset) << 8 | bytes.at(offset + 1));
}

void WriteBigEndian32(std::vector<uint8_t>* bytes, size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        // Each byte is checked as it is written, so at offset 4 of a 6-byte vector two bytes
        // change before the exception.
        bytes->at(offset + i) = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

void WriteBigEndian16(std::vector<uint8_t>* bytes, size_t offset, uint16_t value) {
    bytes->at(offset) = static_cast<uint8_t>(value >> 8);
    bytes->at(offset + 1) = static_cast<uint8_t>(value);
}

}  // namespace tovrel
