/*
 * Rebuilds a table from its patch record: an unchanged table is copied whole, any other is put
 * together from copy chunks (installed bytes) and insert chunks (patch bytes). ApplyDifference
 * allocates a buffer and hands the work to ApplyDifferenceInto, which also fills in the table's
 * revised fields.
 */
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
    // memcpy must not get a null pointer even for length 0, and an empty table or span may have
    // one.
    if (length != 0) std::memcpy(destination, source, length);
}

}  // namespace

bool CanApplyDifference(const CTagObject& table, const CSabunTagObject& record) {
    const uint32_t installedLength = table.length;
    // With 100 installed bytes, a chunk of 10 from offset 90 fits and one of 11 does not. A record
    // without copy chunks passes.
    return std::all_of(record.copyChunks.begin(), record.copyChunks.end(),
                       [installedLength](const COldTagObject& chunk) {
                           return IsRangeInside(chunk.srcOffset, chunk.length, installedLength);
                       });
}

uint32_t RevisedTableLength(const CTagObject& table, const CSabunTagObject& record) {
    return record.hasDifference == 0 ? table.length : record.record.newLength;
}

bool ApplyDifference(CTagObject& table, const CSabunTagObject& record) {
    if (!CanApplyDifference(table, record)) return false;
    const uint32_t revisedLength = RevisedTableLength(table, record);
    // The extra byte keeps the buffer non-empty for a table of length 0. Take the table's size
    // from newLength, not from newData.size().
    std::vector<uint8_t> revised(static_cast<size_t>(PaddedSize(revisedLength)) + 1, 0);
    (void)ApplyDifferenceInto(table, record, std::span(revised.data(), revisedLength));
    // This must follow ApplyDifferenceInto, which clears newData.
    table.newData = std::move(revised);
    return true;
}

bool ApplyDifferenceInto(CTagObject& table, const CSabunTagObject& record,
                         std::span<uint8_t> revised) {
    if (!CanApplyDifference(table, record)) return false;
    // Trust boundary: the patch reader checked every destination range and insert chunk against
    // the record's newLength, CanApplyDifference every source range, SetDirectoryEntry the
    // installed table's bytes at `data`, the caller the size of `revised`. What follows is
    // plain copies.
    const uint32_t revisedLength = RevisedTableLength(table, record);
    if (record.hasDifference == 0) {
        CopyBytes(revised.data(), table.data, revisedLength);
    } else {
        for (const COldTagObject& chunk : record.copyChunks) {
            CopyBytes(revised.data() + chunk.dstOffset, table.data + chunk.srcOffset, chunk.length);
        }
        // Bytes that no chunk covers keep the zeros the caller put there.
        for (const CNewTagObject& chunk : record.insertChunks) {
            CopyBytes(revised.data() + chunk.dstOffset, chunk.bytes, chunk.length);
        }
    }
    table.newData.clear();
    table.newTag = table.tag;
    table.newLength = revisedLength;
    table.newOffset = record.record.newOffset;
    table.dirIndex = record.record.dirIndex;
    table.paddedLength = static_cast<uint32_t>(PaddedSize(revisedLength));
    table.newCheckSum = CalcZeroPaddedCheckSum(revised.first(revisedLength));
    return true;
}

}  // namespace tovrel
