#pragma once
// The OpenType constants the program relies on: the sfnt container, the fields of 'head' it
// reads and writes, the 'name' records it identifies fonts by and carries over, and the sum
// that every finished font file comes to. Big-endian throughout; offsets are in bytes.

#include <cstddef>
#include <cstdint>

namespace tovrel {

// ---- The sfnt container ----
// sfntVersion of a font with CFF outlines: 'OTTO'.
inline constexpr uint32_t kCffSfntVersion = 0x4F54544F;
// Size of the offset table and of one table directory record; the directory starts right
// after the offset table.
inline constexpr size_t kOffsetTableSize = 12;
inline constexpr size_t kDirectoryRecordSize = 16;
// Fields of a directory record: tag, checksum, offset and length of its table.
inline constexpr size_t kRecordTagOffset = 0;
inline constexpr size_t kRecordCheckSumOffset = 4;
inline constexpr size_t kRecordTableOffsetOffset = 8;
inline constexpr size_t kRecordTableLengthOffset = 12;
// Bytes of a checksum field: a directory record's, and 'head' checkSumAdjustment.
inline constexpr size_t kCheckSumSize = 4;

// Byte position of directory record `index` in the file.
constexpr size_t DirectoryRecordOffset(size_t index) {
    return kOffsetTableSize + kDirectoryRecordSize * index;
}

// The largest font file the program reads, and so the largest it makes. The package's fonts
// are some 8 MB and the largest CFF-outline fonts stay well below this; it keeps a huge file
// named like a target, or a patch that declares one, from costing its size in memory, and
// every length within 32-bit fields.
inline constexpr uint64_t kLargestFontFile = uint64_t{256} << 20;

// What the whole file sums to (CalcTableCheckSum over all of it) once 'head'
// checkSumAdjustment is set.
inline constexpr uint32_t kWholeFileCheckSum = 0xB1B0AFBA;

// ---- 'head' ----
// Bytes of a 'head' table that the program reads; a shorter table is refused.
inline constexpr size_t kHeadTableSize = 54;
inline constexpr size_t kHeadFontRevisionOffset = 4;
inline constexpr size_t kHeadCheckSumAdjustmentOffset = 8;

// ---- 'name' ----
// The table header (format, count, stringOffset) and one name record.
inline constexpr size_t kNameHeaderSize = 6;
inline constexpr size_t kNameRecordSize = 12;

// Byte position of name record `index` in its table.
constexpr size_t NameRecordOffset(size_t index) {
    return kNameHeaderSize + kNameRecordSize * index;
}

// The record, by position, whose string identifies a release: the fifth.
inline constexpr size_t kIdentifyingRecordIndex = 4;
// nameID of the strings every installed copy carries as its own (a serial number).
inline constexpr uint16_t kSerialNameId = 13;
inline constexpr uint16_t kMacintoshPlatform = 1;
inline constexpr uint16_t kWindowsPlatform = 3;

// The IDs that pick one name record.
struct NameRecordKey {
    uint16_t platformID;
    uint16_t encodingID;
    uint16_t languageID;
    uint16_t nameID;
};
// The two nameID 13 records saved from an installed copy: Macintosh Roman English and
// Windows Unicode US English.
inline constexpr NameRecordKey kMacSerialRecord = {kMacintoshPlatform, 0, 0, kSerialNameId};
inline constexpr NameRecordKey kWinSerialRecord = {kWindowsPlatform, 1, 0x409, kSerialNameId};

}  // namespace tovrel
