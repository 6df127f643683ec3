#pragma once
// What a patch holds, as the program's patch reader sees it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/patchmaker/packagefolder/PatchSumFile.h"

namespace tovrel {

struct TableSummary {
    std::string tag;
    uint8_t dirIndex = 0;
    uint8_t orderIndex = 0;
    uint32_t diffOffset = 0;  // 0: the table is unchanged
    uint32_t newLength = 0;
    uint32_t newOffset = 0;
    size_t copyChunks = 0;
    size_t insertChunks = 0;
    uint64_t literalBytes = 0;
};

struct PatchSummary {
    size_t patchSize = 0;
    bool headerRead = false;  // the catalogue would list it: "QZTP" and the identifying fields
    bool loads = false;       // the revision would load it: every check of the patch reader
    std::string refusal;      // when it does not: the first check it fails, for messages
    std::string fontName;     // up to the first zero byte of the 32-byte field
    uint32_t baseRevision = 0;
    // Where the revised file must end (its last table's end, rounded up to 4), filled only for a
    // patch whose one fault is a newFileLength that says otherwise; newFileLength then holds
    // the length the patch declares.
    std::optional<uint32_t> layoutEnd;
    // The fields below are filled only when the patch loads.
    uint32_t newFileLength = 0;
    uint8_t tableCount = 0;
    std::array<uint8_t, 8> dateStamp{};
    std::vector<TableSummary> tables;  // in patch order
    // Where the furthest bytes that the 'name' record copies from the installed 'name' table
    // end, when that is past the table's 6-byte header, the one part no copy's own nameID 13
    // strings can move: such a patch depends on the copy's layout.
    std::optional<uint64_t> nameCopiedUpTo;
    PatchSumFile sum;  // the digest file beside the patch, set by the caller
};

PatchSummary InspectPatch(std::span<const uint8_t> patch);

}  // namespace tovrel
