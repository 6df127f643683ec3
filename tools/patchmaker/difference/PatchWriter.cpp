/*
 * Writes a patch in two passes. PlaceBlocks fixes where each changed table's block starts and how
 * large the patch gets; WritePatch then allocates that many bytes and fills in header, records and
 * blocks. The offsets pass between them in a vector with one entry per record, so both must walk
 * the records in the same order.
 */
#include "tools/patchmaker/difference/PatchWriter.h"

#include <limits>

#include "fontmodel/ByteReader.h"

namespace tovrel {

namespace {

// Where each record's block goes (0 for an unchanged table) and the patch size; answers false
// when the size passes the 32-bit offsets of the format.
bool PlaceBlocks(const std::vector<PatchRecord>& records, std::vector<uint32_t>* diffOffsets,
                 uint64_t* patchSize) {
    uint64_t next = PatchRecordOffset(records.size());
    for (const PatchRecord& record : records) {
        if (record.block == nullptr) {
            // An unchanged table gets an entry too, so that diffOffsets[i] stays the offset of
            // records[i].
            diffOffsets->push_back(0);
            continue;
        }
        diffOffsets->push_back(static_cast<uint32_t>(next));
        next += record.block->EncodedSize();
        // Tested after each block, so the start of the next one still fits the 32-bit cast above.
        if (next > std::numeric_limits<uint32_t>::max()) return false;
    }
    *patchSize = next;
    return true;
}

bool WriteHeader(CByteWriter& writer, const PatchHeader& header, uint8_t tableCount) {
    return writer.WriteBytesAt(0, kPatchMagic.data(), kPatchMagic.size()) &&
           writer.WriteBytesAt(kPatchFontNameOffset, header.fontName.data(),
                               header.fontName.size()) &&
           writer.WriteNumberAt(kPatchBaseRevisionOffset, header.baseRevision) &&
           writer.WriteNumberAt(kPatchNewFileLengthOffset, header.newFileLength) &&
           writer.WriteNumberAt(kPatchTableCountOffset, tableCount) &&
           writer.WriteBytesAt(kPatchDateStampOffset, header.dateStamp.data(),
                               header.dateStamp.size());
}

bool WriteRecord(CByteWriter& writer, size_t at, const PatchRecord& record, uint32_t diffOffset) {
    return writer.WriteBytesAt(at + kPatchRecordTagOffset, record.tag.data(), record.tag.size()) &&
           writer.WriteNumberAt(at + kPatchRecordDirIndexOffset, record.dirIndex) &&
           writer.WriteNumberAt(at + kPatchRecordOrderIndexOffset, record.orderIndex) &&
           writer.WriteNumberAt(at + kPatchRecordDiffOffsetOffset, diffOffset) &&
           writer.WriteNumberAt(at + kPatchRecordNewLengthOffset, record.newLength) &&
           writer.WriteNumberAt(at + kPatchRecordNewOffsetOffset, record.newOffset);
}

}  // namespace

bool WritePatch(const PatchHeader& header, const std::vector<PatchRecord>& records,
                std::vector<uint8_t>* patch) {
    // Stops an oversized list before its size is narrowed to uint8_t for the header.
    if (records.size() > kPatchMaxTableCount) return false;
    std::vector<uint32_t> diffOffsets;
    uint64_t patchSize = 0;
    if (!PlaceBlocks(records, &diffOffsets, &patchSize)) return false;

    // Zero-filled, so a byte that no write reaches is zero in the patch.
    std::vector<uint8_t> bytes(patchSize, 0);
    CByteWriter writer(bytes.data(), bytes.size());
    bool ok = WriteHeader(writer, header, static_cast<uint8_t>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        // A failed write does not end the loop, but `&=` keeps ok false from then on, and the
        // buffer is dropped without touching *patch.
        ok &= WriteRecord(writer, PatchRecordOffset(i), records[i], diffOffsets[i]);
        if (records[i].block != nullptr) {
            ok &= records[i].block->WriteAt(writer, diffOffsets[i], records[i].newTable);
        }
    }
    if (!ok) return false;
    *patch = std::move(bytes);
    return true;
}

}  // namespace tovrel
