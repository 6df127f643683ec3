/*
 * Collects the chunks of one changed table, merging neighbours as they arrive, and writes them out
 * with the literal bytes taken from the new table.
 */
#include "tools/patchmaker/difference/DifferenceBlock.h"

namespace tovrel {

void CDifferenceBlock::AddCopyChunk(uint32_t srcOffset, uint32_t length, uint32_t dstOffset) {
    if (length == 0) return;
    if (!copyChunks_.empty()) {
        CopyChunk& last = copyChunks_.back();
        // Both sides must continue: after 20 bytes from 100 to 40, a copy from 120 to 60 extends
        // the chunk, while one from 130 to 60 starts a new one. The sums are 64-bit so that they
        // cannot wrap.
        if (uint64_t{last.srcOffset} + last.length == srcOffset &&
            uint64_t{last.dstOffset} + last.length == dstOffset) {
            last.length += length;
            return;
        }
    }
    copyChunks_.push_back({srcOffset, length, dstOffset});
}

void CDifferenceBlock::AddInsertChunk(uint32_t dstOffset, uint32_t length) {
    if (length == 0) return;
    // Counted before the merge test, so the total is right whether the chunk is merged or
    // appended.
    literalBytes_ += length;
    if (!insertChunks_.empty()) {
        InsertChunk& last = insertChunks_.back();
        if (uint64_t{last.dstOffset} + last.length == dstOffset) {
            last.length += length;
            return;
        }
    }
    insertChunks_.push_back({dstOffset, length});
}

uint64_t CDifferenceBlock::EncodedSize() const {
    return kBlockCountsSize + kCopyChunkSize * copyChunks_.size() +
           kInsertChunkHeaderSize * insertChunks_.size() + literalBytes_;
}

bool CDifferenceBlock::WriteAt(CByteWriter& writer, size_t offset,
                               std::span<const uint8_t> newTable) const {
    // Tested once for the whole block, before the first byte is written.
    if (!IsRangeInside(offset, EncodedSize(), writer.Size())) return false;
    size_t position = offset;
    auto put = [&](uint32_t value) {
        const bool written = writer.WriteNumberAt(position, value);
        position += sizeof(value);
        return written;
    };
    bool ok = put(static_cast<uint32_t>(copyChunks_.size()));
    // Every field is put, even after a failure, so that the position stays right.
    for (const CopyChunk& chunk : copyChunks_) {
        for (uint32_t field : {chunk.srcOffset, chunk.length, chunk.dstOffset}) ok &= put(field);
    }
    ok &= put(static_cast<uint32_t>(insertChunks_.size()));
    for (const InsertChunk& chunk : insertChunks_) {
        // Must precede the pointer arithmetic below, which would otherwise read past newTable. A
        // failure here leaves the earlier fields already written.
        if (!IsRangeInside(chunk.dstOffset, chunk.length, newTable.size())) return false;
        for (uint32_t field : {chunk.dstOffset, chunk.length}) ok &= put(field);
        // The literals follow directly after their own chunk's two fields, not after the list of
        // chunks.
        ok &= writer.WriteBytesAt(position, newTable.data() + chunk.dstOffset, chunk.length);
        position += chunk.length;
    }
    return ok;
}

}  // namespace tovrel
