#pragma once
// One patch: the header, a record per table of the revised font, and a private copy of the
// resource bytes from which the difference blocks are parsed.
//
// Patch layout (big-endian numbers, no padding):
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
#include <memory>
#include <span>
#include <vector>

#include "fontmodel/OpenTypeObject.h"
#include "package/PackageResources.h"
#include "package/SabunTagObject.h"
#include "platform/ResourceProvider.h"

namespace tovrel {

// The magic every patch begins with.
inline constexpr std::array<uint8_t, 4> kPatchMagic = {'Q', 'Z', 'T', 'P'};
// Size of the patch's font name field.
inline constexpr size_t kPatchFontNameSize = 32;
// Size of the fixed header; the table records follow it.
inline constexpr size_t kPatchHeaderSize = 53;

class CMakeSabunData : public COpenTypeObject {
  public:
    // Borrows `resources`, which must outlive the object.
    explicit CMakeSabunData(const CResourceProvider& resources);
    CMakeSabunData(const CMakeSabunData&) = delete;
    CMakeSabunData& operator=(const CMakeSabunData&) = delete;

    // Reads the font name and base revision of patch `resourceId` without loading it. Answers
    // 1 when the resource exists, begins with "QZTP" and holds both fields; otherwise 0 with
    // both outputs untouched. fontNameOut gets the 32 bytes as stored: they need not end in a
    // zero. Changes nothing in the object.
    [[nodiscard]] int ReadPatchHeader(uint16_t resourceId,
                                      std::span<char, kPatchFontNameSize> fontNameOut,
                                      uint32_t* baseRevisionOut) const;

    // Loads patch `resourceId`: copies the resource, reads the header and every record, parses
    // every difference block and checks that the whole patch is consistent, so that applying
    // it never touches a byte outside a buffer. Answers 1 when loaded. Answers 0, leaving the
    // object as it was, when the resource is missing or empty, the header or the record table
    // does not lie inside it, a record's diffOffset is at or past its end, a difference block
    // fails CSabunTagObject::ReadDifference, a revised table or the table directory does not
    // lie inside the revised file (newFileLength bytes), or a directory index from 0 to
    // tableCount - 1 has no record. The magic is not checked again.
    [[nodiscard]] int LoadPatch(uint16_t resourceId);

    // The first record whose dirIndex equals `index`, or null.
    const CSabunTagObject* FindRecordByDirIndex(int index) const;

    std::vector<std::unique_ptr<CSabunTagObject>> records;  // in resource order
    std::array<uint8_t, 4> magic{};
    std::array<char, kPatchFontNameSize> fontName{};
    uint32_t baseRevision = 0;
    uint32_t newFileLength = 0;
    uint8_t tableCount = 0;
    std::array<uint8_t, 8> dateStamp{};
    uint32_t resourceSize = 0;
    // resourceSize + 1 bytes, the copy of the resource; insert chunks borrow from it.
    std::vector<uint8_t> resourceCopy;

  private:
    const CResourceProvider& resources_;
};

}  // namespace tovrel
