/*
 * Assembles a patch image from a list of tables: a fixed header, one record per table, then the
 * difference blocks of the changed tables. The Add functions append tables in directory order, and
 * Build works out the new font's offsets and length before it writes anything, unless a table or
 * the caller has fixed them. WholeTablePatch drives the same builder from two real fonts,
 * replacing each table that differs as a whole and keeping the new font's layout.
 */
#include "support/PatchBuilder.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "support/ByteVectorBuilder.h"
#include "support/FixtureFonts.h"

namespace tovrel {

namespace {

// The tag 4, the name 32, the revision 4, the file length 4, the table count 1 and the date stamp
// 8. Build derives the block offsets from this, so it must follow any change to the header.
constexpr size_t kHeaderSize = 53;
// The tag 4, two index bytes, and three 32-bit fields.
constexpr size_t kRecordSize = 18;

uint32_t Padded(uint32_t length) {
    return (length + 3) & ~3u;
}

}  // namespace

CPatchBuilder& CPatchBuilder::FontName(std::string_view name) {
    assert(name.size() <= 32);
    fontName_ = std::string(name);
    return *this;
}

CPatchBuilder& CPatchBuilder::BaseRevision(uint32_t revision) {
    baseRevision_ = revision;
    return *this;
}

CPatchBuilder& CPatchBuilder::DateStamp(const std::array<uint8_t, 8>& stamp) {
    dateStamp_ = stamp;
    return *this;
}

// Drops a fixed length, so that FileLength goes back to the end of the furthest table.
CPatchBuilder& CPatchBuilder::FitFileLength() {
    newFileLength_.reset();
    return *this;
}

CPatchBuilder& CPatchBuilder::NewFileLength(uint32_t length) {
    newFileLength_ = length;
    return *this;
}

// Overwrites both indices with the table's position, so a caller that wants another order must set
// it after adding, as WholeTablePatch does.
CPatchBuilder& CPatchBuilder::Add(PatchTable table) {
    assert(table.tag.size() == 4);
    table.dirIndex = static_cast<uint8_t>(tables_.size());
    table.orderIndex = table.dirIndex;
    tables_.push_back(std::move(table));
    return *this;
}

CPatchBuilder& CPatchBuilder::AddUnchanged(std::string_view tag, uint32_t length) {
    PatchTable table;
    table.tag = std::string(tag);
    table.newLength = length;
    return Add(std::move(table));
}

CPatchBuilder& CPatchBuilder::AddChanged(std::string_view tag, uint32_t newLength,
                                         std::vector<PatchCopyChunk> copies,
                                         std::vector<PatchInsertChunk> inserts) {
    PatchTable table;
    table.tag = std::string(tag);
    table.newLength = newLength;
    table.changed = true;
    table.copies = std::move(copies);
    table.inserts = std::move(inserts);
    return Add(std::move(table));
}

// A single insert at 0 carries the whole table and nothing is copied, so the result does not
// depend on the old table's bytes.
CPatchBuilder& CPatchBuilder::AddReplaced(std::string_view tag, const std::vector<uint8_t>& bytes) {
    return AddChanged(tag, static_cast<uint32_t>(bytes.size()), {}, {{0, bytes}});
}

std::vector<uint32_t> CPatchBuilder::NewOffsets() const {
    std::vector<uint32_t> offsets;
    uint32_t next = static_cast<uint32_t>(12 + 16 * tables_.size());
    for (const PatchTable& table : tables_) {
        // A fixed offset also moves the tables after it, which follow on from its padded end.
        offsets.push_back(table.newOffset.value_or(next));
        next = offsets.back() + Padded(table.newLength);
    }
    return offsets;
}

uint32_t CPatchBuilder::FileLength(const std::vector<uint32_t>& offsets) const {
    uint32_t end = static_cast<uint32_t>(12 + 16 * tables_.size());
    for (size_t i = 0; i < tables_.size(); ++i) {
        // Takes the maximum because fixed offsets need not rise in the order the tables were
        // added.
        end = std::max(end, offsets[i] + Padded(tables_[i].newLength));
    }
    return newFileLength_.value_or(end);
}

std::vector<uint8_t> CPatchBuilder::Build() const {
    const std::vector<uint32_t> offsets = NewOffsets();
    CByteVectorBuilder patch;
    patch.Text("QZTP")
        .Padded(fontName_, 32)
        .U32(baseRevision_)
        .U32(FileLength(offsets))
        .U8(static_cast<uint8_t>(tables_.size()))
        .Bytes(dateStamp_);
    size_t blockOffset = kHeaderSize + kRecordSize * tables_.size();
    std::vector<uint8_t> blocks;
    for (size_t i = 0; i < tables_.size(); ++i) {
        const PatchTable& table = tables_[i];
        // An unchanged table keeps 0 here and adds no block.
        uint32_t diffOffset = 0;
        if (table.changed) {
            const std::vector<uint8_t> block = DifferenceBlock(table);
            // Counts from the start of the patch. With two tables the first block stands at 53 +
            // 36 = 89, and each later one follows without padding.
            diffOffset = static_cast<uint32_t>(blockOffset);
            blockOffset += block.size();
            blocks.insert(blocks.end(), block.begin(), block.end());
        }
        patch.Text(table.tag)
            .U8(table.dirIndex)
            .U8(table.orderIndex)
            .U32(diffOffset)
            .U32(table.newLength)
            .U32(offsets[i]);
    }
    return patch.Bytes(blocks).Build();
}

std::vector<uint8_t> DifferenceBlock(const PatchTable& table) {
    CByteVectorBuilder block;
    block.I32(static_cast<int32_t>(table.copies.size()));
    for (const PatchCopyChunk& chunk : table.copies) {
        block.U32(chunk.srcOffset).U32(chunk.length).U32(chunk.dstOffset);
    }
    block.I32(static_cast<int32_t>(table.inserts.size()));
    for (const PatchInsertChunk& chunk : table.inserts) {
        block.U32(chunk.dstOffset)
            .U32(static_cast<uint32_t>(chunk.bytes.size()))
            .Bytes(chunk.bytes);
    }
    return block.Build();
}

CPatchBuilder WholeTablePatch(const std::vector<uint8_t>& oldFont,
                              const std::vector<uint8_t>& newFont) {
    const std::vector<FixtureTableRecord> newTables = FixtureTableRecords(newFont);
    std::vector<uint32_t> offsets;
    for (const FixtureTableRecord& table : newTables) offsets.push_back(table.offset);
    // Sorted so that a table's place in the file can be looked up, as directory order may differ.
    // Directory offsets 300, 100, 200 give the order indices 2, 0, 1.
    std::sort(offsets.begin(), offsets.end());

    CPatchBuilder patch;
    patch
        .BaseRevision(
            ReadBigEndian32(oldFont, FindFixtureTable(oldFont, "head").value().offset + 4))
        .NewFileLength(static_cast<uint32_t>(newFont.size()));
    for (const FixtureTableRecord& table : newTables) {
        const std::vector<uint8_t> bytes = FixtureTableBytes(newFont, table.tag);
        // A table the old font lacks reads as empty there, so it counts as replaced unless the new
        // one is empty too.
        if (bytes == FixtureTableBytes(oldFont, table.tag)) {
            patch.AddUnchanged(table.tag, table.length);
        } else {
            patch.AddReplaced(table.tag, bytes);
        }
        // Fetched anew in each round, since adding a table can move the earlier ones in memory.
        PatchTable& added = patch.Tables().back();
        added.newOffset = table.offset;
        added.orderIndex = static_cast<uint8_t>(
            std::find(offsets.begin(), offsets.end(), table.offset) - offsets.begin());
    }
    return patch;
}

}  // namespace tovrel
