// COpenTypeManager: the revision of one installed font, from reading it to installing and
// verifying the revised file.

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>

#include "engine/FontFileWriting.h"
#include "engine/NameLayoutCheck.h"
#include "engine/OpenTypeManager.h"
#include "engine/RevisionProgress.h"
#include "fontmodel/AcceptedTableTags.h"
#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"
#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/RevisedFontDigest.h"
#include "package/ApplyDifference.h"
#include "package/PackageFormat.h"
#include "package/RevisedFontSum.h"
#include "package/SabunTagObject.h"
#include "package/TargetFontLookup.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/LargeBuffer.h"
#include "platform/PrivateTemporaryFolder.h"

namespace tovrel {

namespace {

// The wrapping sum of the whole big-endian 32-bit words of `bytes`; trailing bytes are not
// summed. This is what the verification compares, before and after writing.
uint32_t SumWholeWords(std::span<const uint8_t> bytes) {
    return CalcTableCheckSum(bytes.data(), static_cast<uint32_t>(bytes.size() & ~size_t{3}));
}

using ChunkVisitor = std::function<void(std::span<const uint8_t>)>;

// The verification reads in pieces of a whole number of words, so that only the file's last
// piece can end in a partial word, which is not summed.
constexpr size_t kVerifyChunk = size_t{1} << 20;

// True when `readInChunks` reads a file, handing its pieces to the visitor it is given, and the
// file is not empty and its word sum is `expectedSum`.
bool HasWordSum(const std::function<int(const ChunkVisitor&)>& readInChunks, uint32_t expectedSum) {
    uint32_t sum = 0;
    uint64_t length = 0;
    if (!readInChunks([&](std::span<const uint8_t> chunk) {
            sum += SumWholeWords(chunk);
            length += chunk.size();
        })) {
        return false;
    }
    return length > 0 && sum == expectedSum;
}

}  // namespace

RevisionResult COpenTypeManager::ReviseFont(const std::string& fontPath,
                                            RevisionProgressCallback callback, void* context,
                                            int total, int index) {
    const CRevisionProgress progress(fontPath, reportTexts_, callback, context, total, index);
    const TargetFontInfo* target = nullptr;
    RevisionResult result = ReadRevisionSource(
        fontPath, fontPath, InstalledFontUse::ReplacedInPlace, progress, &target);
    if (result == kReviseOk) RemoveStaleReplacements();
    std::string tempPath;
    if (result == kReviseOk) result = BuildRevisedFont(target->patchResId, &tempPath, progress);
    if (result == kReviseOk) result = InstallRevisedFont(progress);

    if (!tempPath.empty()) (void)RemovePrivateTemporaryFile(tempPath);
    Clear();
    return result;
}

RevisionResult COpenTypeManager::ReviseFontInto(const std::string& installedPath,
                                                const std::string& outPath,
                                                RevisionProgressCallback callback, void* context) {
    const CRevisionProgress progress(outPath, reportTexts_, callback, context, 1, 0);
    const TargetFontInfo* target = nullptr;
    RevisionResult result =
        ReadRevisionSource(installedPath, outPath, InstalledFontUse::ReadOnly, progress, &target);
    if (result == kReviseOk) result = BuildRevisedImage(target->patchResId, progress);
    if (result == kReviseOk) result = WriteRevisedFontAs(outPath, progress);
    Clear();
    return result;
}

// Reads the installed font at `installedPath`, saves its nameID 13 strings, and finds the target
// of `targetPath` (*target), making sure the font is the very release its patch was made for.
RevisionResult COpenTypeManager::ReadRevisionSource(const std::string& installedPath,
                                                    const std::string& targetPath,
                                                    InstalledFontUse use,
                                                    const CRevisionProgress& progress,
                                                    const TargetFontInfo** target) {
    proof = RevisionProof::NotReached;
    replacedAtRestart = false;
    nameLayoutRefused = false;
    RevisionResult result = ReadInstalledFont(installedPath, progress, use);
    if (result != kReviseOk) return result;
    if (!SaveNameId13Strings()) return kReviseFontUnusable;
    *target = targets_ != nullptr ? targets_->FindTargetByPath(targetPath) : nullptr;
    if (*target == nullptr) return kRevisePatchUnusable;
    // The file may have changed since the search accepted it, or be listed twice and be
    // revised already: build only from the very release the patch was made for.
    if (!IsSameRelease(**target)) return kReviseFontUnusable;
    const std::optional<ReleaseIdentity>& release = (*target)->oldReleaseIdentity;
    if (!release) return kReviseOk;
    const std::optional<FontDirectory> directory = ReadFontDirectory(InstalledImage());
    return directory && CompareWithRelease(*release, *directory, ImageTableReader(InstalledImage()),
                                           true)
                            .empty()
               ? kReviseOk
               : kReviseFontUnusable;
}

void COpenTypeManager::RemoveStaleReplacements() const {
    // Replacements this run makes are newer than its first revision.
    static const int64_t runStart = CurrentTimeSeconds();
    const std::string prefix = "." + folder_.FileName() + ".";
    for (const FolderEntry& entry : ListFolder(folder_)) {
        if (entry.isFolder || entry.name.size() == prefix.size() ||
            !entry.name.starts_with(prefix) ||
            entry.name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) {
            continue;
        }
        const std::optional<CFolderHandle::FileFacts> facts = folder_.DescribeFile(entry.name);
        if (facts && facts->isRegularFile && facts->isOwnedByUser &&
            facts->modifiedSeconds < runStart &&
            !replaceCalls_->AwaitsRestart(folder_, entry.name)) {
            (void)folder_.RemoveFile(entry.name);
        }
    }
}

RevisionResult COpenTypeManager::InstallRevisedFont(const CRevisionProgress& progress) {
    // A font the user's session has loaded is released first, as font installers do, so that
    // the new release takes its place now wherever no program holds it; afterwards the session
    // loads what the file holds then, the new release or, until the restart, the old one. A
    // font the session does not release (it had not loaded it, or another session keeps it)
    // is still tried: the rename tells whether anything holds it.
    const std::string fontPath = folder_.FolderPath() + folder_.FileName();
    const int released =
        replaceCalls_->IsSessionFont(fontPath) ? replaceCalls_->ReleaseSessionFont(fontPath) : 0;
    const RevisionResult result = ReplaceInstalledFont(progress);
    replaceCalls_->LoadSessionFont(fontPath, released);
    return result;
}

RevisionResult COpenTypeManager::ReplaceInstalledFont(const CRevisionProgress& progress) {
    // A font that another program holds cannot be replaced before the system restarts, which
    // the end of a successful run offers: the revised font then waits beside it, read back
    // already, and takes its place at the restart.
    const Replacement replacement = ReplaceFileOrAtRestart(
        folder_, RevisedImage(),
        [&](const std::string& besidePath) { return VerifyWrittenFile(besidePath, writtenSum); },
        *replaceCalls_);
    if (replacement == Replacement::NotReplaced) return kReviseNotWritten;
    CZeroedBuffer().swap(newImage);  // the verification reads the file back whole

    // The installed file is already the revised one (or will be at the restart): a stop here
    // still verifies it.
    RevisionResult result =
        progress.Report(100, &RevisionTexts::copying) ? kReviseStopped : kReviseOk;
    replacedAtRestart = replacement == Replacement::AtRestart;
    if (replacedAtRestart) return result;
    if (!VerifyInstalledFont(writtenSum)) {
        // Put the installed release back rather than leave a damaged font in place.
        (void)ReplaceFileDurably(folder_, InstalledImage());
        result = kReviseNotWritten;
    }
    return result;
}

RevisionResult COpenTypeManager::ReadInstalledFont(const std::string& fontPath,
                                                   const CRevisionProgress& progress,
                                                   InstalledFontUse use) {
    Clear();
    const bool reportSteps = progress.HasContext();
    if (!ReadFontImage(fontPath, use) || image.size() <= 1) {
        CZeroedBuffer().swap(image);
        return kReviseFontUnusable;
    }
    imageLength = static_cast<int32_t>(image.size() - 1);
    if (reportSteps && progress.Report(10, &RevisionTexts::opening)) return kReviseStopped;

    RevisionResult result = kReviseOk;
    if (!header.ReadOffsetTable(InstalledImage())) {
        result = kReviseFontUnusable;
    } else {
        if (reportSteps && progress.Report(20, &RevisionTexts::reading)) return kReviseStopped;
        result = ReadTableDirectory();
        if (result != kReviseOk) return result;
    }
    if (reportSteps && progress.Report(30, &RevisionTexts::tablesRead)) return kReviseStopped;
    for (size_t i = 0; i < tables.size(); ++i) tables[i]->dirIndex = static_cast<int32_t>(i);
    return result;
}

// A file too large to be a font of the package, or for memory, is as unreadable as a missing
// one.
bool COpenTypeManager::ReadFontImage(const std::string& fontPath, InstalledFontUse use) {
    if (use == InstalledFontUse::ReadOnly) {
        return ReadWholeFile(fontPath, &image, 1, kLargestFontFile) == 1;
    }
    // Every later step works in the folder opened here, so a folder on the path swapped for a
    // link meanwhile redirects nothing. The font itself is read only when it is a regular file
    // of one name: the replacement would leave a link's real file, or the other names of a
    // file of several, with the old release.
    uint64_t names = 0;
    return folder_.OpenFolderOf(fontPath) &&
           folder_.ReadWholeFile(folder_.FileName(), &image, 1, kLargestFontFile, &names) &&
           names == 1;
}

RevisionResult COpenTypeManager::ReadTableDirectory() {
    for (size_t i = 0; i < header.numTables; ++i) {
        const size_t recordOffset = DirectoryRecordOffset(i);
        std::string_view tag(reinterpret_cast<const char*>(image.data()) + recordOffset, 4);
        if (!IsAcceptedTableTag(tag)) return kReviseFontUnusable;
        tables.push_back(std::make_unique<CTagObject>());
        // A table that does not lie inside the file refuses the font like a foreign tag.
        if (!tables.back()->SetDirectoryEntry(kKindTable, recordOffset, InstalledImage())) {
            return kReviseFontUnusable;
        }
    }
    return kReviseOk;
}

RevisionResult COpenTypeManager::BuildRevisedFont(int32_t patchResId, std::string* tempPath,
                                                  const CRevisionProgress& progress) {
    tempPath->clear();
    RevisionResult result = BuildRevisedImage(patchResId, progress);
    if (result != kReviseOk) return result;
    // A stop here still makes the temporary file; the caller deletes it. The file stays empty:
    // the revised font goes from `newImage` straight to the file that replaces the installed
    // one, written once. A temporary folder that takes no file still ends the revision here,
    // before the installed font is touched.
    result = progress.Report(90, &RevisionTexts::creating) ? kReviseStopped : kReviseOk;
    if (!CreateTemporaryFontFile(tempPath)) return kReviseNotWritten;
    return result;
}

// Loads the patch and builds the finished revised font in `newImage`, with its word sum in
// writtenSum (reports 40 to 75).
RevisionResult COpenTypeManager::BuildRevisedImage(int32_t patchResId,
                                                   const CRevisionProgress& progress) {
    if (progress.Report(40, &RevisionTexts::opening)) return kReviseStopped;
    RevisionResult result = LoadPatch(patchResId);
    if (result != kReviseOk) return result;
    if (progress.Report(55, &RevisionTexts::reading)) return kReviseStopped;

    result = ApplyPatch();
    if (result != kReviseOk) return result;
    LayOutRevisedImage();
    result = WriteNameId13Strings(header.numTables, progress);
    if (result != kReviseOk) return result;
    result = FinalizeCheckSums(header.numTables, progress);
    if (result != kReviseOk) return result;
    result = ProveRevisedFont(patchResId);
    if (result != kReviseOk) return result;
    // A patch that loads lays out a file of whole words (RevisedLayoutEnd), so the word sum of
    // what will be written is the sum FinalizeCheckSums took of the finished image.
    assert(newImageLength % 4 == 0);
    writtenSum += finishedSum;
    return kReviseOk;
}

// Writes the revised font once, to a new file that takes the place of `outPath` only when it
// is on disk and reads back with the sum of what was written. A stop at report 90 writes
// nothing; a stop at report 100 leaves `outPath` as it was.
RevisionResult COpenTypeManager::WriteRevisedFontAs(const std::string& outPath,
                                                    const CRevisionProgress& progress) {
    if (progress.Report(90, &RevisionTexts::creating)) return kReviseStopped;
    RevisionResult checked = kReviseNotWritten;
    const bool written =
        WriteFileDurably(outPath, RevisedImage(), [&](const std::string& writtenPath) {
            if (progress.Report(100, &RevisionTexts::copying)) {
                checked = kReviseStopped;
            } else if (VerifyWrittenFile(writtenPath, writtenSum)) {
                checked = kReviseOk;
            }
            return checked == kReviseOk;
        });
    if (written) return kReviseOk;
    return checked == kReviseStopped ? kReviseStopped : kReviseNotWritten;
}

RevisionResult COpenTypeManager::LoadPatch(int32_t patchResId) {
    if (resources_ == nullptr) return kRevisePatchUnusable;
    try {
        patch = std::make_unique<CMakeSabunData>(*resources_);
        // Patches are looked up by the low 16 bits of their id.
        if (!patch->LoadPatch(static_cast<uint16_t>(patchResId))) return kRevisePatchUnusable;
    } catch (const std::bad_alloc&) {
        return kRevisePatchUnusable;  // a size in the patch larger than memory
    }
    return kReviseOk;
}

// Compares the finished revised image with the digest the package carries for the patch, if
// any. A different font means the installed copy is not one the patch can revise
// (kReviseFontUnusable): a copy whose layout the patch's copy chunks do not fit, or a damaged
// patch. A digest resource that does not read is a broken package (kRevisePatchUnusable).
RevisionResult COpenTypeManager::ProveRevisedFont(int32_t patchResId) {
    std::optional<std::span<const uint8_t>> sum =
        resources_->LookupResource(kSumResourceType, static_cast<uint16_t>(patchResId));
    if (!sum) {
        proof = RevisionProof::NoDigest;
        return kReviseOk;
    }
    std::string reason;
    std::optional<RevisedFontDigest> expected = DecodeRevisedFontSum(*sum, &reason);
    if (!expected) return kRevisePatchUnusable;
    const bool same = ComputeRevisedFontDigest(RevisedImage()) == expected;
    proof = same ? RevisionProof::Proved : RevisionProof::Differs;
    return same ? kReviseOk : kReviseFontUnusable;
}

// Rebuilds every installed table from its record straight into its place in the revised image.
// Every installed table must be rebuilt exactly once: a font with tables the patch does not name
// does not fit it (kReviseFontUnusable), a patch that names one table twice is broken
// (kRevisePatchUnusable). Nothing is allocated for the revised font before all of this is known.
RevisionResult COpenTypeManager::ApplyPatch() {
    if (header.numTables > patch->tableCount) return kReviseFontUnusable;
    std::vector<TableRebuild> rebuilds;
    std::vector<bool> rebuilt(tables.size(), false);
    for (int i = 0; i < patch->tableCount; ++i) {
        const CSabunTagObject* record = patch->FindRecordByDirIndex(i);
        if (record == nullptr) return kRevisePatchUnusable;
        CTagObject* table = FindTable(record->tag.data());
        if (table == nullptr) return kReviseFontUnusable;
        const size_t position = static_cast<size_t>(
            std::find_if(tables.begin(), tables.end(),
                         [table](const auto& each) { return each.get() == table; }) -
            tables.begin());
        if (rebuilt[position]) return kRevisePatchUnusable;
        rebuilt[position] = true;
        // A copy from outside the installed table, or from bytes of 'name' that this copy's
        // own nameID 13 strings may have moved: the patch cannot revise this copy.
        if (std::memcmp(table->tag.data(), "name", 4) == 0 &&
            !CanServeNameLayout(std::span(table->data, table->length), *record)) {
            nameLayoutRefused = true;
            return kReviseFontUnusable;
        }
        if (!CanApplyDifference(*table, *record)) return kReviseFontUnusable;
        rebuilds.push_back({table, record});
    }
    if (!IsRevisedLayoutValid(rebuilds)) return kRevisePatchUnusable;
    try {
        newImageLength = patch->newFileLength;
        // Spare zero bytes past the end let checksums run over a last table's padding.
        ResizeZeroFilled(&newImage, static_cast<size_t>(newImageLength) + 4);
    } catch (const std::bad_alloc&) {
        return kRevisePatchUnusable;
    }
    for (const TableRebuild& rebuild : rebuilds) {
        const std::span<uint8_t> place(newImage.data() + rebuild.record->record.newOffset,
                                       RevisedTableLength(*rebuild.table, *rebuild.record));
        [[maybe_unused]] const bool applied =
            ApplyDifferenceInto(*rebuild.table, *rebuild.record, place);
        assert(applied);  // CanApplyDifference answered above
    }
    tablesOverZeros_ = true;
    return kReviseOk;
}

// Trust boundary: after this answers true, every revised table lies inside the revised file
// behind the table directory, no two overlap, and every directory position is filled once, so
// the tables are rebuilt in place and the directory written without further checks.
bool COpenTypeManager::IsRevisedLayoutValid(const std::vector<TableRebuild>& rebuilds) const {
    const uint64_t fileLength = patch->newFileLength;
    const uint64_t directoryEnd = DirectoryRecordOffset(header.numTables);
    if (directoryEnd > fileLength) return false;
    std::vector<bool> positionFilled(header.numTables, false);
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    for (const TableRebuild& rebuild : rebuilds) {
        const CSabunTagObject::TableRecord& record = rebuild.record->record;
        const uint32_t length = RevisedTableLength(*rebuild.table, *rebuild.record);
        if (record.dirIndex >= header.numTables) return false;
        if (positionFilled[record.dirIndex]) return false;
        positionFilled[record.dirIndex] = true;
        if (record.newOffset < directoryEnd ||
            !IsRangeInside(record.newOffset, length, fileLength)) {
            return false;
        }
        ranges.emplace_back(record.newOffset, uint64_t{record.newOffset} + length);
    }
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].first < ranges[i - 1].second) return false;
    }
    return std::find(positionFilled.begin(), positionFilled.end(), false) == positionFilled.end();
}

// Writes the installed offset table and every directory record into the revised image, whose
// tables ApplyPatch has rebuilt in place.
void COpenTypeManager::LayOutRevisedImage() {
    CByteWriter writer(newImage.data(), newImage.size());
    [[maybe_unused]] bool placed = writer.WriteNumberAt(0, header.sfntVersion) &&
                                   writer.WriteNumberAt(4, header.numTables) &&
                                   writer.WriteNumberAt(6, header.searchRange) &&
                                   writer.WriteNumberAt(8, header.entrySelector) &&
                                   writer.WriteNumberAt(10, header.rangeShift);
    for (const auto& table : tables) {
        const size_t record = DirectoryRecordOffset(static_cast<size_t>(table->dirIndex));
        placed = placed &&
                 writer.WriteBytesAt(record + kRecordTagOffset, table->newTag.data(), 4) &&
                 writer.WriteNumberAt(record + kRecordCheckSumOffset, table->newCheckSum) &&
                 writer.WriteNumberAt(record + kRecordTableOffsetOffset, table->newOffset) &&
                 writer.WriteNumberAt(record + kRecordTableLengthOffset, table->newLength);
    }
    assert(placed);  // every range was checked by IsRevisedLayoutValid
}

bool COpenTypeManager::VerifyWrittenFile(const std::string& fontPath, uint32_t expectedSum) {
    return HasWordSum(
        [&](const ChunkVisitor& visit) { return ReadFileInChunks(fontPath, kVerifyChunk, visit); },
        expectedSum);
}

bool COpenTypeManager::VerifyInstalledFont(uint32_t expectedSum) const {
    return HasWordSum(
        [&](const ChunkVisitor& visit) {
            return folder_.ReadFileInChunks(folder_.FileName(), kVerifyChunk, visit);
        },
        expectedSum);
}

}  // namespace tovrel
