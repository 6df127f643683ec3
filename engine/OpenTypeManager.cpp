/*
 * Keeps the installed image, the table objects that borrow from it and the revised image, and
 * offers the lookups the revision steps share. For the revised image, FindRevisedRecord gives the
 * position of a directory record and ReadRevisedTable turns that into a table whose range has been
 * checked. Clear must run between fonts; ReadInstalledFont calls it first.
 */
#include "engine/OpenTypeManager.h"

#include <cassert>
#include <cstring>

#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"

namespace tovrel {

COpenTypeManager::COpenTypeManager() {
    kind = kKindOpenTypeManager;
}

COpenTypeManager::COpenTypeManager(const CResourceProvider& resources,
                                   const CTargetFontLookup& targets, const CReplaceCalls& calls)
    : resources_(&resources), targets_(&targets), replaceCalls_(&calls) {
    kind = kKindOpenTypeManager;
}

COpenTypeManager::~COpenTypeManager() {
    Clear();
}

// The saved nameID 13 strings and the outcome flags survive this call, because ReviseFont clears
// before it returns and its caller reads the flags afterwards.
void COpenTypeManager::Clear() {
    folder_.Close();
    tables.clear();  // before the image they borrow from
    CZeroedBuffer().swap(image);
    imageLength = 0;
    patch.reset();
    CZeroedBuffer().swap(newImage);
    newImageLength = 0;
    tablesOverZeros_ = false;
    finishedSum = 0;
    // BuildRevisedImage adds to writtenSum rather than assigning it, so a leftover value would
    // spoil the next font's verification.
    writtenSum = 0;
}

CTagObject* COpenTypeManager::FindTable(const char* tagName) {
    for (const auto& table : tables) {
        if (std::strncmp(table->tagName.data(), tagName, table->tagName.size()) == 0) {
            return table.get();
        }
    }
    return nullptr;
}

std::span<const uint8_t> COpenTypeManager::InstalledImage() const {
    // imageLength is one less than image.size(), which keeps the extra zero byte out of range
    // checks.
    return std::span<const uint8_t>(image.data(), static_cast<size_t>(imageLength));
}

std::span<const uint8_t> COpenTypeManager::RevisedImage() const {
    return std::span<const uint8_t>(newImage.data(), newImageLength);
}

std::optional<size_t> COpenTypeManager::FindRevisedRecord(int numTables,
                                                          const char* tagName) const {
    for (size_t i = 0; i < static_cast<size_t>(numTables); ++i) {
        const size_t record = DirectoryRecordOffset(i);
        // Positions only grow, so once a record does not fit, no later one can.
        if (!IsRangeInside(record, kDirectoryRecordSize, newImageLength)) return std::nullopt;
        if (std::memcmp(newImage.data() + record + kRecordTagOffset, tagName, 4) == 0) {
            return record;
        }
    }
    return std::nullopt;
}

uint32_t COpenTypeManager::SumOfWordsAround(size_t at, size_t length) const {
    const size_t first = at & ~size_t{3};
    // Rounds outwards to whole words: for at 10 and length 4, first is 8 and end is 16, so two
    // words are summed.
    const size_t end = (at + length + 3) & ~size_t{3};
    assert(end <= newImage.size());  // newImage holds spare zero bytes past the revised file
    return CalcTableCheckSum(newImage.data() + first, static_cast<uint32_t>(end - first));
}

std::optional<COpenTypeManager::RevisedTable> COpenTypeManager::ReadRevisedTable(
    size_t record, uint32_t minimumLength) const {
    const std::span<const uint8_t> revised = RevisedImage();
    // The length field directly follows the offset field in a record, so the two reads below must
    // keep this order.
    CByteReader reader(revised.data(), revised.size(), record + kRecordTableOffsetOffset);
    RevisedTable table{record, 0, 0};
    if (!reader.ReadNumber(&table.offset) || !reader.ReadNumber(&table.length) ||
        table.length < minimumLength ||
        !IsRangeInside(table.offset, table.length, revised.size())) {
        return std::nullopt;
    }
    return table;
}

}  // namespace tovrel
