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
PatchFaultKind ReadChunkCount(CByteReader& reader, size_t smallestChunk, size_t* count) {
    int32_t stored = 0;
    if (!reader.ReadNumber(&stored)) return PatchFaultKind::BlockCut;
    const size_t chunks = stored > 0 ? static_cast<size_t>(stored) : 0;
    if (reader.Remaining() / smallestChunk < chunks) return PatchFaultKind::BlockCut;
    *count = chunks;
    return PatchFaultKind::None;
}

PatchFaultKind ReadCopyChunks(CByteReader& reader, uint32_t revisedLength,
                              std::vector<COldTagObject>* chunks) {
    size_t count = 0;
    if (const PatchFaultKind fault = ReadChunkCount(reader, kCopyChunkSize, &count);
        fault != PatchFaultKind::None) {
        return fault;
    }
    chunks->reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t srcOffset = 0, length = 0, dstOffset = 0;
        if (!reader.ReadNumber(&srcOffset) || !reader.ReadNumber(&length) ||
            !reader.ReadNumber(&dstOffset)) {
            return PatchFaultKind::BlockCut;
        }
        if (!IsRangeInside(dstOffset, length, revisedLength))
            return PatchFaultKind::ChunkOutsideTable;
        chunks->emplace_back().Set(srcOffset, length, dstOffset);
    }
    return PatchFaultKind::None;
}

PatchFaultKind ReadInsertChunks(CByteReader& reader, uint32_t revisedLength,
                                std::vector<CNewTagObject>* chunks) {
    size_t count = 0;
    if (const PatchFaultKind fault = ReadChunkCount(reader, kInsertChunkHeaderSize, &count);
        fault != PatchFaultKind::None) {
        return fault;
    }
    chunks->reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t dstOffset = 0, length = 0;
        const uint8_t* bytes = nullptr;
        if (!reader.ReadNumber(&dstOffset) || !reader.ReadNumber(&length) ||
            !reader.ViewBytes(&bytes, length)) {
            return PatchFaultKind::BlockCut;
        }
        if (!IsRangeInside(dstOffset, length, revisedLength))
            return PatchFaultKind::ChunkOutsideTable;
        chunks->emplace_back().Set(dstOffset, length, bytes);
    }
    return PatchFaultKind::None;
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

PatchFaultKind CSabunTagObject::ReadDifference(std::span<const uint8_t> resource,
                                               size_t blockOffset) {
    CByteReader reader(resource.data(), resource.size());
    std::vector<COldTagObject> copies;
    std::vector<CNewTagObject> inserts;
    if (!reader.Seek(blockOffset)) return PatchFaultKind::BlockOffsetPastEnd;
    PatchFaultKind fault = ReadCopyChunks(reader, record.newLength, &copies);
    if (fault == PatchFaultKind::None) fault = ReadInsertChunks(reader, record.newLength, &inserts);
    if (fault != PatchFaultKind::None) return fault;
    // Trust boundary: every chunk's destination lies inside the revised table and every
    // insert chunk's bytes inside the resource. Copy sources are checked against the
    // installed table by CanApplyDifference (package/ApplyDifference.h).
    copyChunks = std::move(copies);
    insertChunks = std::move(inserts);
    hasDifference = 1;
    return PatchFaultKind::None;
}

}  // namespace tovrel
