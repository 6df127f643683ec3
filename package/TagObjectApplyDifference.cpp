// Table patching: CTagObject's operations that rebuild a table from a patch record. They live
// with the patch reader so that the font model does not depend on it.

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"
#include "fontmodel/TagObject.h"
#include "package/SabunTagObject.h"

namespace tovrel {

namespace {

void CopyBytes(uint8_t* destination, const uint8_t* source, size_t length) {
    if (length != 0) std::memcpy(destination, source, length);
}

}  // namespace

int CTagObject::CanApplyDifference(const CSabunTagObject& record) const {
    const uint32_t installedLength = length;
    return std::all_of(record.copyChunks.begin(), record.copyChunks.end(),
                       [installedLength](const COldTagObject& chunk) {
                           return IsRangeInside(chunk.srcOffset, chunk.length, installedLength);
                       });
}

int CTagObject::ApplyDifference(const CSabunTagObject& record) {
    if (!CanApplyDifference(record)) return 0;
    // Trust boundary: the patch reader checked every destination range and insert chunk,
    // CanApplyDifference every source range, SetDirectoryEntry the installed table's
    // paddedLength bytes at `data`. What follows is plain copies.
    const bool unchanged = record.hasDifference == 0;
    const uint32_t revisedLength = unchanged ? length : record.record.newLength;
    const size_t padded = static_cast<size_t>(PaddedSize(revisedLength));
    std::vector<uint8_t> revised(padded + 1, 0);
    if (unchanged) {
        CopyBytes(revised.data(), data, padded);
    } else {
        for (const COldTagObject& chunk : record.copyChunks) {
            CopyBytes(revised.data() + chunk.dstOffset, data + chunk.srcOffset, chunk.length);
        }
        for (const CNewTagObject& chunk : record.insertChunks) {
            CopyBytes(revised.data() + chunk.dstOffset, chunk.bytes, chunk.length);
        }
    }
    newData = std::move(revised);
    newTag = tag;
    newLength = revisedLength;
    newOffset = record.record.newOffset;
    dirIndex = record.record.dirIndex;
    paddedLength = static_cast<uint32_t>(padded);
    newCheckSum = CalcTableCheckSum(newData.data(), revisedLength);
    return 1;
}

}  // namespace tovrel
