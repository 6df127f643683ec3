/*
 * Finds how long a prefix of the installed 'name' table is unaffected by the copy's serial
 * strings, and accepts a patch record only when its copy chunks end within it. ApplyPatch asks
 * this before it allocates the revised image, and refuses the font on false.
 */
#include "engine/NameLayoutCheck.h"

#include <algorithm>
#include <cstdint>

#include "fontmodel/NameTableObject.h"
#include "fontmodel/OpenTypeFormat.h"

namespace tovrel {

namespace {

// The end of the bytes of `name` that no copy's nameID 13 strings can move or change.
uint64_t StableEnd(const CNameTableObject& name) {
    // With no serial record this stays at the maximum, so no string ends beyond it and no chunk is
    // refused.
    uint64_t firstSerialString = UINT64_MAX;
    for (const CNameRecordObject& record : name.records) {
        if (record.nameID == kSerialNameId) {
            firstSerialString =
                std::min(firstSerialString, uint64_t{name.stringOffset} + record.offset);
        }
    }
    uint64_t end = firstSerialString;
    for (size_t k = 0; k < name.records.size(); ++k) {
        const CNameRecordObject& record = name.records[k];
        const uint64_t stringEnd = uint64_t{name.stringOffset} + record.offset + record.length;
        // With storage at 200 and the first serial string at offset 50, the limit is 250. If
        // record 3 has a string ending at 260, its offset field may differ between copies, so the
        // end drops to that record's start, 6 + 3 * 12 = 42.
        if (record.nameID == kSerialNameId || stringEnd > firstSerialString) {
            end = std::min(end, uint64_t{NameRecordOffset(k)});
        }
    }
    return end;
}

}  // namespace

bool CanServeNameLayout(std::span<const uint8_t> installedName, const CSabunTagObject& record) {
    if (record.copyChunks.empty()) return true;
    CNameTableObject name;
    if (!name.ReadTable(installedName)) return false;
    const uint64_t stableEnd = StableEnd(name);
    return std::all_of(record.copyChunks.begin(), record.copyChunks.end(),
                       [stableEnd](const COldTagObject& chunk) {
                           return uint64_t{chunk.srcOffset} + chunk.length <= stableEnd;
                       });
}

}  // namespace tovrel
