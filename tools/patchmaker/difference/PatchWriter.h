#pragma once
// Lays a patch out (package/PatchFormat.h): the header, one record per table, then the
// difference blocks of the changed tables one after another in record order, the last ending
// the patch.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "package/PatchFormat.h"
#include "tools/patchmaker/difference/DifferenceBlock.h"

namespace tovrel {

struct PatchHeader {
    std::array<uint8_t, kPatchFontNameSize> fontName{};  // NUL-padded
    uint32_t baseRevision = 0;
    uint32_t newFileLength = 0;
    std::array<uint8_t, kPatchDateStampSize> dateStamp{};
};

struct PatchRecord {
    std::array<uint8_t, 4> tag{};
    uint8_t dirIndex = 0;
    uint8_t orderIndex = 0;
    uint32_t newLength = 0;
    uint32_t newOffset = 0;
    // The block that rebuilds the table, or null when the table is unchanged (diffOffset 0).
    const CDifferenceBlock* block = nullptr;
    // The new table: the literal bytes of the block's insert chunks.
    std::span<const uint8_t> newTable;
};

// The patch bytes in *patch. Answers false, leaving *patch as it was, when there are more
// than kPatchMaxTableCount records or the patch would not fit the format's 32-bit offsets.
[[nodiscard]] bool WritePatch(const PatchHeader& header, const std::vector<PatchRecord>& records,
                              std::vector<uint8_t>* patch);

}  // namespace tovrel
