#pragma once
// The patch format: sizes, field offsets and limits, for the patch reader and the maker's
// writer alike. Numbers are big-endian and nothing is padded:
//
//   0   4   magic "QZTP"
//   4   32  fontName, NUL-padded: the fifth name record of the font the patch is for
//   36  4   baseRevision: 'head' fontRevision of the release the patch applies to
//   40  4   newFileLength: length of the revised font file
//   44  1   tableCount
//   45  8   dateStamp, never interpreted
//   53  18 × tableCount table records (see CSabunTagObject::TableRecord)
//   then difference blocks, each at its record's diffOffset:
//       int32 copyCount, copyCount × (srcOffset, length, dstOffset),
//       int32 insertCount, insertCount × (dstOffset, length, `length` bytes)

#include <array>
#include <cstddef>
#include <cstdint>

namespace tovrel {

// ---- The header ----
inline constexpr std::array<uint8_t, 4> kPatchMagic = {'Q', 'Z', 'T', 'P'};
inline constexpr size_t kPatchFontNameOffset = 4;
inline constexpr size_t kPatchFontNameSize = 32;
inline constexpr size_t kPatchBaseRevisionOffset = 36;
inline constexpr size_t kPatchNewFileLengthOffset = 40;
inline constexpr size_t kPatchTableCountOffset = 44;
inline constexpr size_t kPatchDateStampOffset = 45;
inline constexpr size_t kPatchDateStampSize = 8;
// Size of the fixed header; the table records follow it.
inline constexpr size_t kPatchHeaderSize = 53;
// tableCount is one byte.
inline constexpr size_t kPatchMaxTableCount = 255;

// ---- One table record ----
inline constexpr size_t kPatchRecordTagOffset = 0;
inline constexpr size_t kPatchRecordDirIndexOffset = 4;
inline constexpr size_t kPatchRecordOrderIndexOffset = 5;
inline constexpr size_t kPatchRecordDiffOffsetOffset = 6;
inline constexpr size_t kPatchRecordNewLengthOffset = 10;
inline constexpr size_t kPatchRecordNewOffsetOffset = 14;
inline constexpr size_t kPatchTableRecordSize = 18;

// ---- A difference block ----
inline constexpr size_t kBlockCountsSize = 8;        // the two int32 counts
inline constexpr size_t kCopyChunkSize = 12;         // srcOffset, length, dstOffset
inline constexpr size_t kInsertChunkHeaderSize = 8;  // dstOffset, length; the bytes follow

// Where table record `index` stands in a patch.
constexpr size_t PatchRecordOffset(size_t index) {
    return kPatchHeaderSize + kPatchTableRecordSize * index;
}

}  // namespace tovrel
