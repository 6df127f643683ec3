#include "tools/patchmaker/difference/DifferenceBlock.h"

namespace tovrel {

void CDifferenceBlock::AddCopy(uint32_t srcOffset, uint32_t length, uint32_t dstOffset) {
    if (length == 0) return;
    if (!copies_.empty()) {
        SCopyChunk& last = copies_.back();
        if (uint64_t{last.srcOffset} + last.length == srcOffset &&
            uint64_t{last.dstOffset} + last.length == dstOffset) {
            last.length += length;
            return;
        }
    }
    copies_.push_back({srcOffset, length, dstOffset});
}

void CDifferenceBlock::AddInsert(uint32_t dstOffset, uint32_t length) {
    if (length == 0) return;
    literalBytes_ += length;
    if (!inserts_.empty()) {
        SInsertChunk& last = inserts_.back();
        if (uint64_t{last.dstOffset} + last.length == dstOffset) {
            last.length += length;
            return;
        }
    }
    inserts_.push_back({dstOffset, length});
}

uint64_t CDifferenceBlock::EncodedSize() const {
    return kBlockCountsSize + kCopyChunkSize * copies_.size() +
           kInsertChunkHeaderSize * inserts_.size() + literalBytes_;
}

bool CDifferenceBlock::WriteAt(CByteWriter& writer, size_t offset,
                               std::span<const uint8_t> newTable) const {
    if (!IsRangeInside(offset, EncodedSize(), writer.Size())) return false;
    size_t position = offset;
    auto put = [&](uint32_t value) {
        const bool written = writer.WriteNumberAt(position, value);
        position += sizeof(value);
        return written;
    };
    bool ok = put(static_cast<uint32_t>(copies_.size()));
    // Every field is put, even after a failure, so that the position stays right.
    for (const SCopyChunk& chunk : copies_) {
        for (uint32_t field : {chunk.srcOffset, chunk.length, chunk.dstOffset}) ok &= put(field);
    }
    ok &= put(static_cast<uint32_t>(inserts_.size()));
    for (const SInsertChunk& chunk : inserts_) {
        if (!IsRangeInside(chunk.dstOffset, chunk.length, newTable.size())) return false;
        for (uint32_t field : {chunk.dstOffset, chunk.length}) ok &= put(field);
        ok &= writer.WriteBytesAt(position, newTable.data() + chunk.dstOffset, chunk.length);
        position += chunk.length;
    }
    return ok;
}

}  // namespace tovrel
