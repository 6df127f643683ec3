// COpenTypeManager: the 'head' checksum and checkSumAdjustment of the revised font.

#include <cassert>

#include "engine/OpenTypeManager.h"
#include "engine/RevisionProgress.h"
#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"
#include "fontmodel/DirectorySum.h"

namespace tovrel {

RevisionResult COpenTypeManager::FinalizeCheckSums(int numTables,
                                                   const CRevisionProgress& progress) {
    std::optional<size_t> record =
        numTables > 0 ? FindRevisedRecord(numTables, "head") : std::nullopt;
    std::optional<RevisedTable> head;
    if (record) {
        head = ReadRevisedTable(*record, kHeadTableSize);
        if (!head) return kRevisePatchUnusable;
    }
    CByteWriter writer(newImage.data(), newImage.size());
    bool written = true;
    const size_t adjustmentAt = head ? head->offset + kHeadCheckSumAdjustmentOffset : 0;
    if (head) {
        // The 'head' checksum is taken with checkSumAdjustment zero, and kept after the
        // adjustment is written.
        written =
            writer.WriteNumberAt(adjustmentAt, uint32_t{0}) &&
            writer.WriteNumberAt(head->record + kRecordCheckSumOffset,
                                 CalcTableCheckSum(newImage.data() + head->offset, head->length));
    }
    const uint32_t sum = SumRevisedImage(numTables);
    const uint32_t adjustment = kWholeFileCheckSum - sum;
    if (progress.Report(75, &RevisionTexts::checkSums)) return kReviseStopped;
    if (!head) return kReviseNoHeadRecord;
    // The finished image's sum follows from the one just taken: only the words that hold the
    // adjustment change, so the image is not summed again.
    const uint32_t before = SumOfWordsAround(adjustmentAt, 4);
    written = written && writer.WriteNumberAt(adjustmentAt, adjustment);
    assert(written);  // the 'head' table lies inside the image
    finishedSum = sum - before + SumOfWordsAround(adjustmentAt, 4);
    return kReviseOk;
}

// The word sum of the revised image, the first newImageLength bytes (a last word shorter than 4
// bytes counts padded with zeros, which newImage holds). Where ApplyPatch rebuilt the tables
// over zeroed memory, every directory record holds its table's sum by now (the name carry-over
// and the 'head' checksum above rewrite theirs), so the sum follows from the directory without
// reading the image again, unless the patch lays a table off a word.
uint32_t COpenTypeManager::SumRevisedImage(int numTables) const {
    const std::optional<uint32_t> fromDirectory =
        tablesOverZeros_
            ? SumFileFromDirectory(newImage, newImageLength, static_cast<uint16_t>(numTables))
            : std::nullopt;
    assert(!fromDirectory || *fromDirectory == CalcTableCheckSum(newImage.data(), newImageLength));
    return fromDirectory ? *fromDirectory : CalcTableCheckSum(newImage.data(), newImageLength);
}

}  // namespace tovrel
