#include "package/ApplyDifference.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"

namespace tovrel {

namespace {

void CopyBytes(uint8_t* destination, const uint8_t* source, size_t length) {
    if (length != 0) std::memcpy(destination, source, length);
}

}  // namespace

bool CanApplyDifference(const CTagObject& table, const CSabunTagObject& record) {
    const uint32_t installedLength = table.length;
    return std::all_of(record.copyChunks.begin(), record.copyChunks.end(),
                       [installedLength](const COldTagObject& chunk) {
                           return IsRangeInside(chunk.srcOffset, chunk.length, installedLength);
                       });
}

bool ApplyDifference(CTagObject& table, const CSabunTagObject& record) {
    if (!CanApplyDifference(table, record)) return false;
    // Trust boundary: the patch reader checked every destination range and insert chunk,
    // CanApplyDifference every source range, SetDirectoryEntry the installed table's
    // paddedLength bytes at `data`. What follows is plain copies.
    const bool unchanged = record.hasDifference == 0;
    const uint32_t revisedLength = unchanged ? table.length : record.record.newLength;
    const size_t padded = static_cast<size_t>(PaddedSize(revisedLength));
    std::vector<uint8_t> revised(padded + 1, 0);
    if (unchanged) {
        CopyBytes(revised.data(), table.data, padded);
    } else {
        for (const COldTagObject& chunk : record.copyChunks) {
            CopyBytes(revised.data() + chunk.dstOffset, table.data + chunk.srcOffset, chunk.length);
        }
        for (const CNewTagObject& chunk : record.insertChunks) {
            CopyBytes(revised.data() + chunk.dstOffset, chunk.bytes, chunk.length);
        }
    }
    table.newData = std::move(revised);
    table.newTag = table.tag;
    table.newLength = revisedLength;
    table.newOffset = record.record.newOffset;
    table.dirIndex = record.record.dirIndex;
    table.paddedLength = static_cast<uint32_t>(padded);
    table.newCheckSum = CalcTableCheckSum(table.newData.data(), revisedLength);
    return true;
}

}  // namespace tovrel
