/*
 * Lays a patch out as a header, one fixed-size record per table, then the difference blocks in
 * record order. Block offsets and the total size are settled first, because each record stores its
 * block's offset and the buffer is allocated once at full size. The caller's vector is replaced
 * only when every write has succeeded.
 */
#include "tools/patchmaker/PatchWriter.h"

#include <limits>

#include "fontmodel/ByteReader.h"
#include "package/MakeSabunData.h"

namespace tovrel {

namespace {

// Where each record's block goes (0 for an unchanged table) and the patch size; answers 0
// when the size passes the 32-bit offsets of the format.
int PlaceBlocks(const std::vector<SPatchRecord>& records, std::vector<uint32_t>* diffOffsets,
                uint64_t* patchSize) {
    // Blocks begin right after the last record. The sum is kept in 64 bits so that a total past 32
    // bits is seen below instead of wrapping.
    uint64_t next = kPatchHeaderSize + kPatchTableRecordSize * records.size();
    for (const SPatchRecord& record : records) {
        if (record.block == nullptr) {
            // An unchanged table still takes a place in the list, which keeps diffOffsets in step
            // with records by index.
            diffOffsets->push_back(0);
            continue;
        }
        // The cast loses nothing: the check below ended the previous turn with `next` inside 32
        // bits, and Write allows at most 255 records ahead of the first block.
        diffOffsets->push_back(static_cast<uint32_t>(next));
        next += record.block->EncodedSize();
        if (next > std::numeric_limits<uint32_t>::max()) return 0;
    }
    *patchSize = next;
    return 1;
}

int WriteHeader(CByteWriter& writer, const SPatchHeader& header, uint8_t tableCount) {
    // The single & attempts every write and merges the answers, so one 0 makes the whole result 0.
    // The order of the writes does not matter, as each has its own fixed position.
    return writer.WriteBytesAt(0, kPatchMagic.data(), kPatchMagic.size()) &
           writer.WriteBytesAt(4, header.fontName.data(), header.fontName.size()) &
           writer.WriteNumberAt(36, header.baseRevision) &
           writer.WriteNumberAt(40, header.newFileLength) & writer.WriteNumberAt(44, tableCount) &
           writer.WriteBytesAt(45, header.dateStamp.data(), header.dateStamp.size());
}

int WriteRecord(CByteWriter& writer, size_t at, const SPatchRecord& record, uint32_t diffOffset) {
    // Positions count from the record's start: four bytes of tag, one each for dirIndex and
    // orderIndex, then diffOffset at 6, newLength at 10 and newOffset at 14.
    return writer.WriteBytesAt(at, record.tag.data(), record.tag.size()) &
           writer.WriteNumberAt(at + 4, record.dirIndex) &
           writer.WriteNumberAt(at + 5, record.orderIndex) &
           writer.WriteNumberAt(at + 6, diffOffset) &
           writer.WriteNumberAt(at + 10, record.newLength) &
           writer.WriteNumberAt(at + 14, record.newOffset);
}

}  // namespace

int CPatchWriter::Write(const SPatchHeader& header, const std::vector<SPatchRecord>& records,
                        std::vector<uint8_t>* patch) {
    static_assert(sizeof(header.fontName) == kPatchFontNameSize);
    // The header gives the table count a single byte: 255 records pass, while 256 would be stored
    // as 0.
    if (records.size() > std::numeric_limits<uint8_t>::max()) return 0;
    std::vector<uint32_t> diffOffsets;
    uint64_t patchSize = 0;
    if (!PlaceBlocks(records, &diffOffsets, &patchSize)) return 0;

    std::vector<uint8_t> bytes(patchSize, 0);
    CByteWriter writer(bytes.data(), bytes.size());
    int ok = WriteHeader(writer, header, static_cast<uint8_t>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        ok &= WriteRecord(writer, kPatchHeaderSize + kPatchTableRecordSize * i, records[i],
                          diffOffsets[i]);
        // Without a block the record keeps offset 0 and nothing is written past the record table
        // for it.
        if (records[i].block != nullptr) {
            ok &= records[i].block->WriteAt(writer, diffOffsets[i], records[i].newTable);
        }
    }
    if (!ok) return 0;
    *patch = std::move(bytes);
    return 1;
}

}  // namespace tovrel
