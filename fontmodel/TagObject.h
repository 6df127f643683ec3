#pragma once
// One table of a font: its directory record as read from the installed file, and, once a patch
// record has rebuilt it (package/ApplyDifference.h), its revised form.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fontmodel/OpenTypeObject.h"

namespace tovrel {

class CTagObject : public COpenTypeObject {
  public:
    CTagObject() = default;
    CTagObject(const CTagObject&) = delete;
    CTagObject& operator=(const CTagObject&) = delete;

    // Reads the 16-byte directory record at `entryOffset` of `image` (the whole font file) and
    // stores `tableKind` (kKindTable, kKindHeadTable or kKindNameTable). Answers 1 when the
    // record and its table, with the table's padding to a multiple of 4, lie inside the image;
    // `data` then borrows `paddedLength` bytes of the image. Otherwise answers 0 and changes
    // nothing: the font is refused.
    [[nodiscard]] int SetDirectoryEntry(int32_t tableKind, size_t entryOffset,
                                        std::span<const uint8_t> image);

    // The directory record, as read.
    std::array<uint8_t, 4> tag{};   // record offset 0: four raw bytes in file order
    uint32_t checkSum = 0;          // record offset 4: table checksum
    uint32_t offset = 0;            // record offset 8: start of the table in the file
    uint32_t length = 0;            // record offset 12: table length without padding
    std::array<char, 5> tagName{};  // the tag as a NUL-terminated text, for comparisons
    // RoundUp4 of the length of the table the object currently works on: the installed
    // table's after SetDirectoryEntry, the revised table's once rebuilt.
    uint32_t paddedLength = 0;
    // Borrowed: the table's bytes inside the file image (paddedLength bytes, checked by
    // SetDirectoryEntry). The image must outlive every use of this object.
    const uint8_t* data = nullptr;
    int32_t dirIndex = 0;  // position of the table's record in the directory

    // The revised table, set when a patch record rebuilds it.
    std::vector<uint8_t> newData;  // RoundUp4(newLength) + 1 bytes, zero past newLength
    std::array<uint8_t, 4> newTag{};
    uint32_t newCheckSum = 0;
    uint32_t newOffset = 0;
    uint32_t newLength = 0;
};

}  // namespace tovrel
