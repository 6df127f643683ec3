#include "package/SabunTagObject.h"

#include <algorithm>
#include <utility>

#include "fontmodel/ByteReader.h"
#include "package/PatchFormat.h"

namespace tovrel {

namespace {

// Reads a chunk count (int32; 0 or less means none) into *count. Answers false when the count is
// larger than the bytes left could hold at `smallestChunk` bytes a chunk, so nothing is ever
// allocated for chunks that are not there.
bool ReadChunkCount(CByteReader& reader, size_t smallestChunk, size_t* count) {
    int32_t stored = 0;
    if (!reader.ReadNumber(&stored)) return false;
    const size_t chunks = stored > 0 ? static_cast<size_t>(stored) : 0;
    if (reader.Remaining() / smallestChunk < chunks) return false;
    *count = chunks;
    return true;
}

bool ReadCopyChunks(CByteReader& reader, uint32_t revisedLength,
                    std::vector<COldTagObject>* chunks) {
    size_t count = 0;
    if (!ReadChunkCount(reader, kCopyChunkSize, &count)) return false;
    chunks->reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t srcOffset = 0, length = 0, dstOffset = 0;
        if (!reader.ReadNumber(&srcOffset) || !reader.ReadNumber(&length) ||
            !reader.ReadNumber(&dstOffset) || !IsRangeInside(dstOffset, length, revisedLength)) {
            return false;
        }
        chunks->emplace_back().Set(srcOffset, length, dstOffset);
    }
    return true;
}

bool ReadInsertChunks(CByteReader& reader, uint32_t revisedLength,
                      std::vector<CNewTagObject>* chunks) {
    size_t count = 0;
    if (!ReadChunkCount(reader, kInsertChunkHeaderSize, &count)) return false;
    chunks->reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t dstOffset = 0, length = 0;
        const uint8_t* bytes = nullptr;
        if (!reader.ReadNumber(&dstOffset) || !reader.ReadNumber(&length) ||
            !reader.ViewBytes(&bytes, length) || !IsRangeInside(dstOffset, length, revisedLength)) {
            return false;
        }
        chunks->emplace_back().Set(dstOffset, length, bytes);
    }
    return true;
}

}  // namespace

void CSabunTagObject::SetRecord(const std::array<uint8_t, 4>& recordTag, uint8_t recordDirIndex,
                                uint8_t recordOrderIndex, uint32_t recordDiffOffset,
                                uint32_t recordNewLength, uint32_t recordNewOffset) {
    record = {recordTag,        recordDirIndex,  recordOrderIndex,
              recordDiffOffset, recordNewLength, recordNewOffset};
    // Byte by byte from the member just set: a copy from the parameter, which may alias it, made
    // the optimiser see writes past `tag`.
    for (size_t i = 0; i < record.tag.size(); ++i) tag[i] = static_cast<char>(record.tag[i]);
    tag[record.tag.size()] = '\0';
}

int CSabunTagObject::ReadDifference(std::span<const uint8_t> resource, size_t blockOffset) {
    CByteReader reader(resource.data(), resource.size());
    std::vector<COldTagObject> copies;
    std::vector<CNewTagObject> inserts;
    if (!reader.Seek(blockOffset) || !ReadCopyChunks(reader, record.newLength, &copies) ||
        !ReadInsertChunks(reader, record.newLength, &inserts)) {
        return 0;
    }
    // Trust boundary: every chunk's destination lies inside the revised table and every
    // insert chunk's bytes inside the resource. Copy sources are checked against the
    // installed table by CanApplyDifference (package/ApplyDifference.h).
    copyChunks = std::move(copies);
    insertChunks = std::move(inserts);
    hasDifference = 1;
    return 1;
}

}  // namespace tovrel
