#pragma once
// The difference block of one changed table: copy chunks (runs taken from the old table) and
// insert chunks (literal bytes of the new table) that rebuild the new table. The maker adds
// chunks in new-table order, so both lists stay sorted by dstOffset.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fontmodel/ByteReader.h"
#include "package/PatchFormat.h"

namespace tovrel {

struct CopyChunk {
    uint32_t srcOffset = 0;  // in the old table
    uint32_t length = 0;
    uint32_t dstOffset = 0;  // in the new table
    bool operator==(const CopyChunk&) const = default;
};

// The literal bytes of an insert chunk are the new table's bytes at dstOffset.
struct InsertChunk {
    uint32_t dstOffset = 0;
    uint32_t length = 0;
    bool operator==(const InsertChunk&) const = default;
};

class CDifferenceBlock {
  public:
    // Appends a copy chunk; one that continues the previous copy chunk in both tables is
    // merged into it. A zero length adds nothing.
    void AddCopyChunk(uint32_t srcOffset, uint32_t length, uint32_t dstOffset);

    // Appends an insert chunk; one that starts where the previous insert chunk ends is merged
    // into it. A zero length adds nothing.
    void AddInsertChunk(uint32_t dstOffset, uint32_t length);

    const std::vector<CopyChunk>& CopyChunks() const { return copyChunks_; }
    const std::vector<InsertChunk>& InsertChunks() const { return insertChunks_; }

    // Sum of the insert chunks' lengths.
    uint64_t LiteralBytes() const { return literalBytes_; }

    // Bytes the block takes in a patch: its two counts, kCopyChunkSize per copy chunk,
    // kInsertChunkHeaderSize per insert chunk plus its literal bytes.
    uint64_t EncodedSize() const;

    // Writes the block at `offset` through `writer`, taking the literal bytes from `newTable`
    // (the table this block rebuilds). Answers false when the block does not fit the writer or an
    // insert chunk lies outside `newTable`.
    [[nodiscard]] bool WriteAt(CByteWriter& writer, size_t offset,
                               std::span<const uint8_t> newTable) const;

  private:
    std::vector<CopyChunk> copyChunks_;
    std::vector<InsertChunk> insertChunks_;
    uint64_t literalBytes_ = 0;
};

}  // namespace tovrel
