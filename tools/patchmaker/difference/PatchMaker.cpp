#include "tools/patchmaker/difference/PatchMaker.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "fontmodel/ByteOrder.h"
#include "tools/patchmaker/difference/PatchVerifier.h"
#include "tools/patchmaker/difference/PatchWriter.h"
#include "tools/patchmaker/difference/ReleaseFont.h"
#include "tools/patchmaker/difference/ReleasePairCheck.h"
#include "tools/patchmaker/difference/TableDiffer.h"

namespace tovrel {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// 'head' modified (big-endian seconds since 1904) moved back to the midnight that starts its
// day, in the same form.
std::array<uint8_t, 8> MidnightOf(const std::array<uint8_t, 8>& modified) {
    int64_t seconds = 0;
    ReverseBytes(&seconds, modified.data(), sizeof(seconds));
    int64_t dayStart = seconds - ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    std::array<uint8_t, 8> stamp{};
    ReverseBytes(stamp.data(), &dayStart, sizeof(dayStart));
    return stamp;
}

PatchHeader MakeHeader(const CReleaseFont& oldRelease, const CReleaseFont& newRelease) {
    PatchHeader header;
    const std::string& name = oldRelease.FifthRecordString();
    std::copy_n(name.begin(), std::min(name.size(), header.fontName.size()),
                header.fontName.begin());
    header.baseRevision = oldRelease.FontRevision();
    header.newFileLength = static_cast<uint32_t>(newRelease.LayoutEnd());
    header.dateStamp = MidnightOf(newRelease.Modified());
    return header;
}

// Rank of each table of `tables` when they are ordered by file offset.
std::vector<uint8_t> OrderIndexes(const std::vector<ReleaseTable>& tables) {
    std::vector<size_t> byOffset(tables.size());
    std::iota(byOffset.begin(), byOffset.end(), 0);
    std::stable_sort(byOffset.begin(), byOffset.end(),
                     [&](size_t a, size_t b) { return tables[a].offset < tables[b].offset; });
    std::vector<uint8_t> ranks(tables.size());
    for (size_t rank = 0; rank < byOffset.size(); ++rank) {
        ranks[byOffset[rank]] = static_cast<uint8_t>(rank);
    }
    return ranks;
}

bool SameBytes(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// True for a table whose layout may differ from one installed copy to the next: 'name', where a
// copy's own nameID 13 strings may be longer or shorter than the release's and move every
// string after them. Chunks copied from such a table would take the wrong bytes from a copy
// laid out otherwise, so it is carried whole as literal bytes (a few kilobytes).
bool HoldsCopyLayout(std::string_view tagText) {
    return tagText == "name";
}

// A block that inserts all of `table`.
CDifferenceBlock WholeTableBlock(std::span<const uint8_t> table) {
    CDifferenceBlock block;
    block.AddInsertChunk(0, static_cast<uint32_t>(table.size()));
    return block;
}

// One record per table of the new release, in its directory order, with the block that
// rebuilds each changed table (owned by *blocks) from the old release's table of the same tag.
std::vector<PatchRecord> MakeRecords(const CReleaseFont& oldRelease, const CReleaseFont& newRelease,
                                     std::vector<std::unique_ptr<CDifferenceBlock>>* blocks) {
    const std::vector<ReleaseTable>& newTables = newRelease.Tables();
    const std::vector<uint8_t> orderIndexes = OrderIndexes(newTables);
    std::vector<PatchRecord> records;
    for (size_t i = 0; i < newTables.size(); ++i) {
        const ReleaseTable& newTable = newTables[i];
        const ReleaseTable& oldTable = *oldRelease.FindTable(newTable.tagText);
        PatchRecord record{newTable.tag,    static_cast<uint8_t>(i),
                           orderIndexes[i], static_cast<uint32_t>(newTable.bytes.size()),
                           newTable.offset, nullptr,
                           newTable.bytes};
        if (HoldsCopyLayout(newTable.tagText)) {
            blocks->push_back(std::make_unique<CDifferenceBlock>(WholeTableBlock(newTable.bytes)));
            record.block = blocks->back().get();
        } else if (!SameBytes(oldTable.bytes, newTable.bytes)) {
            blocks->push_back(std::make_unique<CDifferenceBlock>(DiffTable(
                oldTable.bytes, oldRelease.PerCopyRanges(newTable.tagText), newTable.bytes)));
            record.block = blocks->back().get();
        }
        records.push_back(record);
    }
    return records;
}

}  // namespace

bool MakePatch(std::span<const uint8_t> oldImage, std::span<const uint8_t> newImage,
               MadePatch* patch, MakerMessage* refusal) {
    CReleaseFont oldRelease, newRelease;
    std::string reason;
    if (!oldRelease.Read(oldImage, &reason)) {
        *refusal = {ReleaseRole::Old, reason};
        return false;
    }
    if (!newRelease.Read(newImage, &reason)) {
        *refusal = {ReleaseRole::New, reason};
        return false;
    }
    MadePatch made;
    if (!CheckReleasePair(oldRelease, newRelease, refusal, &made.warnings)) return false;

    std::vector<std::unique_ptr<CDifferenceBlock>> blocks;
    const std::vector<PatchRecord> records = MakeRecords(oldRelease, newRelease, &blocks);
    if (!WritePatch(MakeHeader(oldRelease, newRelease), records, &made.bytes)) {
        *refusal = {ReleaseRole::New, "the patch would be larger than 4 GiB"};
        return false;
    }
    if (!VerifyPatch(made.bytes, oldRelease, newRelease, &reason)) {
        *refusal = {ReleaseRole::New,
                    "internal error: the patch made does not rebuild it (" + reason + ")"};
        return false;
    }
    made.tableCount = records.size();
    made.changedTables = blocks.size();
    *patch = std::move(made);
    return true;
}

}  // namespace tovrel
