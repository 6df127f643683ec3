#pragma once
// One table record of a patch with its parsed difference block.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fontmodel/OpenTypeObject.h"
#include "package/NewTagObject.h"
#include "package/OldTagObject.h"
#include "package/PatchFault.h"

namespace tovrel {

class CSabunTagObject : public COpenTypeObject {
  public:
    // A table record as it stands in the patch, numbers in host order; the comment gives the
    // offset in the 18-byte record.
    struct TableRecord {
        std::array<uint8_t, 4> tag{};  // 0: table tag, raw bytes
        uint8_t dirIndex = 0;          // 4: position in the revised font's table directory
        uint8_t orderIndex = 0;        // 5: position by offset in the revised file (unused)
        uint32_t diffOffset = 0;       // 6: difference block in the patch; 0 = unchanged table
        uint32_t newLength = 0;        // 10: revised table length, without padding
        uint32_t newOffset = 0;        // 14: revised table offset in the revised file
    };

    CSabunTagObject() { kind = kKindSabunTag; }
    CSabunTagObject(const CSabunTagObject&) = delete;
    CSabunTagObject& operator=(const CSabunTagObject&) = delete;

    // Stores the record and `tag` as text (the four bytes and a zero).
    void SetRecord(const std::array<uint8_t, 4>& recordTag, uint8_t recordDirIndex,
                   uint8_t recordOrderIndex, uint32_t recordDiffOffset, uint32_t recordNewLength,
                   uint32_t recordNewOffset);

    // Parses the difference block at `blockOffset` of `resource` (the patch's resourceBytes,
    // which must outlive this object: insert chunks borrow their bytes from it) and sets
    // hasDifference. Call after SetRecord. Answers PatchFaultKind::None when read; otherwise the
    // fault, changing nothing: BlockCut when the block or an insert chunk's bytes do not lie
    // inside the resource or a chunk count exceeds what the bytes left can hold,
    // ChunkOutsideTable when a chunk's destination range does not lie inside the revised table
    // (record.newLength bytes).
    [[nodiscard]] PatchFaultKind ReadDifference(std::span<const uint8_t> resource,
                                                size_t blockOffset);

    std::array<char, 5> tag{};
    std::vector<COldTagObject> copyChunks;    // in block order
    std::vector<CNewTagObject> insertChunks;  // in block order
    int32_t hasDifference = 0;                // 1 once a difference block has been read
    TableRecord record;
};

}  // namespace tovrel
