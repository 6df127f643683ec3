/*
 * Builds a small sfnt image from chosen parts of a font file. ReadDirectory must succeed first: it
 * loads the directory, saves each record's original offset and length in records_, and overwrites
 * the offset in the image with a marker. ReadTables can then be called repeatedly; it appends the
 * matching tables and points their records at the copies. The budget in tablesRead_ carries over
 * from call to call.
 */
#include "fontmodel/FontExcerpt.h"

#include <algorithm>

#include "fontmodel/ByteReader.h"
#include "fontmodel/OpenTypeFormat.h"
#include "platform/ReadOnlyFile.h"

namespace tovrel {

namespace {

// The offset table's numTables field.
constexpr size_t kNumTablesOffset = 4;

}  // namespace

int CFontExcerpt::ReadDirectory() {
    image_.clear();
    records_.clear();
    copies_.clear();
    tablesRead_ = 0;
    directoryRead_ = false;
    const uint64_t size = file_.Size();
    std::vector<uint8_t> offsetTable;
    if (!file_.ReadAt(0, static_cast<size_t>(std::min<uint64_t>(size, kOffsetTableSize)),
                      &offsetTable)) {
        return 0;
    }
    uint16_t numTables = 0;
    CByteReader reader(offsetTable.data(), offsetTable.size(), kNumTablesOffset);
    if (!reader.ReadNumber(&numTables)) {
        image_ = std::move(offsetTable);
        return 0;
    }
    const uint64_t directoryEnd = DirectoryRecordOffset(numTables);
    std::vector<uint8_t> directory;
    // Reads from 0 again so that the image starts with the offset table. A 16-bit numTables limits
    // this to 12 + 16 × 65535 bytes, about 1 MB.
    if (!file_.ReadAt(0, static_cast<size_t>(std::min(size, directoryEnd)), &directory)) return 0;
    image_ = std::move(directory);
    if (image_.size() < directoryEnd) return 0;

    // Trust boundary: the whole directory is in the image; each record's fields are read
    // from it freely below, and no record's offset is used before ReadTables checks it.
    for (size_t i = 0; i < numTables; ++i) {
        CByteReader record(image_.data(), image_.size(),
                           DirectoryRecordOffset(i) + kRecordTableOffsetOffset);
        uint32_t offset = 0;
        uint32_t length = 0;
        (void)record.ReadNumber(&offset);
        (void)record.ReadNumber(&length);
        // Saved before the write below, which replaces the only other copy of the file offset.
        records_.emplace_back(offset, length);
        (void)CByteWriter(image_.data(), image_.size())
            .WriteNumberAt(DirectoryRecordOffset(i) + kRecordTableOffsetOffset, kNotRead);
    }
    // Set last, so ReadTables refuses to run after any failed ReadDirectory.
    directoryRead_ = true;
    return 1;
}

int CFontExcerpt::ReadTables(std::initializer_list<std::string_view> tags) {
    if (!directoryRead_) return 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        const size_t record = DirectoryRecordOffset(i);
        // This view points into image_, which the insert below may reallocate, so it is made
        // afresh for each record and not used after the lookup.
        const std::string_view tag(reinterpret_cast<const char*>(image_.data()) + record, 4);
        if (std::find(tags.begin(), tags.end(), tag) == tags.end()) continue;
        const auto [offset, length] = records_[i];
        auto copy = copies_.find(records_[i]);
        if (copy == copies_.end()) {
            const uint64_t padded = PaddedSize(length);
            // The budget counts padded bytes. A table that fails either check leaves its record
            // holding kNotRead, and the loop goes on to the next record.
            if (!IsRangeInside(offset, length, file_.Size()) ||
                !IsRangeInside(tablesRead_, padded, largestTables_)) {
                continue;
            }
            std::vector<uint8_t> table;
            if (!file_.ReadAt(offset, length, &table)) return 0;
            // The directory ends on a multiple of 4 and each copy is padded, so this position is
            // one too.
            const uint32_t at = static_cast<uint32_t>(image_.size());
            image_.insert(image_.end(), table.begin(), table.end());
            image_.resize(at + padded, 0);
            tablesRead_ += padded;
            copy = copies_.emplace(records_[i], at).first;
        }
        (void)CByteWriter(image_.data(), image_.size())
            .WriteNumberAt(record + kRecordTableOffsetOffset, copy->second);
    }
    return 1;
}

}  // namespace tovrel
