// COpenTypeManager: whether an installed file is the release a patch was made for.

#include <climits>
#include <cstring>

#include "engine/OpenTypeManager.h"
#include "fontmodel/ByteReader.h"
#include "fontmodel/FontExcerpt.h"
#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/TagHeadObject.h"
#include "fontmodel/TagNameObject.h"
#include "package/TargetFontInfo.h"
#include "platform/ReadOnlyFile.h"

namespace tovrel {

namespace {

// How the open font `file` differs from `release`, its tables read one at a time where they
// lie; `excerpt` holds its offset table and whole directory (their table offsets aside). The
// tables read are those whose lengths are the release's, and 'name', which the excerpt has read
// already: a file costs at most what the release's tables hold.
std::vector<IdentityDifference> CompareFileWithRelease(const ReleaseIdentity& release,
                                                       const CReadOnlyFile& file,
                                                       std::span<const uint8_t> excerpt,
                                                       bool firstOnly) {
    std::optional<FontDirectory> directory = ReadFontDirectory(excerpt);
    std::vector<uint8_t> start;
    // The directory as the file has it, for the tables' offsets.
    if (directory && file.ReadAt(0, DirectoryRecordOffset(directory->tables.size()), &start)) {
        directory = ReadFontDirectory(start);
    }
    // A directory read a moment ago that no longer reads: the file is told apart as a whole.
    if (!directory || start.empty()) return {{IdentityDifferenceKind::SearchFields, {}}};
    std::vector<uint8_t> table;
    const TableBytesReader read =
        [&file, &table](const DirectoryTable& entry) -> std::optional<std::span<const uint8_t>> {
        if (!file.ReadAt(entry.offset, entry.length, &table)) return std::nullopt;
        return std::span<const uint8_t>(table);
    };
    return CompareWithRelease(release, *directory, read, firstOnly);
}

}  // namespace

bool COpenTypeManager::IsRevisionCandidate(const std::string& fontPath,
                                           const TargetFontInfo& target,
                                           CandidateFindings* findings) {
    CReadOnlyFile file;
    (void)file.Open(fontPath);
    return IsCandidateFile(file, target, findings);
}

bool COpenTypeManager::IsRevisionCandidate(const CFolderHandle& folder, const std::string& name,
                                           const TargetFontInfo& target,
                                           CandidateFindings* findings) {
    CReadOnlyFile file;
    (void)file.OpenIn(folder, name);
    return IsCandidateFile(file, target, findings);
}

bool COpenTypeManager::IsCandidateFile(const CReadOnlyFile& file, const TargetFontInfo& target,
                                       CandidateFindings* findings) {
    Clear();
    CandidateFindings seen;
    bool candidate = false;
    // Only the table directory and the tables that tell a release are read, where they lie: a
    // file named like a font of the package costs kilobytes whatever its size. One larger than
    // any font the engine revises is refused by its size alone.
    CFontExcerpt excerpt(file);
    const bool directoryRead = file.IsOpen() && file.Size() > 0 &&
                               file.Size() <= kLargestFontFile && excerpt.ReadDirectory();
    seen.readable = !excerpt.Image().empty();
    seen.beginsWithOtto = BeginsWithCffVersion(excerpt.Image());
    if (seen.beginsWithOtto && directoryRead && excerpt.ReadTables({"head", "name"})) {
        image.assign(excerpt.Image().begin(), excerpt.Image().end());
        image.push_back(0);
        imageLength = static_cast<int32_t>(image.size() - 1);
        candidate = IsSameRelease(target);
        ReportFindings(&seen);
        if (candidate && target.oldReleaseIdentity) {
            seen.identityDifferences = CompareFileWithRelease(*target.oldReleaseIdentity, file,
                                                              excerpt.Image(), findings == nullptr);
            candidate = seen.identityDifferences.empty();
        }
    }
    if (findings != nullptr) *findings = seen;
    Clear();
    return candidate;
}

bool COpenTypeManager::IsSameRelease(const TargetFontInfo& target) {
    if (!header.ReadOffsetTable(InstalledImage())) return false;
    bool revisionMatches = false;
    for (size_t i = 0; i < header.numTables && !revisionMatches; ++i) {
        revisionMatches = CheckHeadRevision(DirectoryRecordOffset(i), target);
    }
    if (!revisionMatches) return false;
    for (size_t i = 0; i < header.numTables; ++i) {
        if (CheckFontName(DirectoryRecordOffset(i), target)) return true;
    }
    return false;
}

void COpenTypeManager::ReportFindings(CandidateFindings* findings) {
    CandidateFindings seen;
    seen.readable = true;
    seen.beginsWithOtto = BeginsWithCffVersion(InstalledImage());
    COpenTypeHeader offsetTable;
    seen.isCff = offsetTable.ReadOffsetTable(InstalledImage()) == 1;
    for (size_t i = 0; seen.isCff && i < offsetTable.numTables; ++i) {
        if (!seen.fontRevision) seen.fontRevision = ReadHeadRevision(DirectoryRecordOffset(i));
        if (!seen.fontName) seen.fontName = ReadFifthName(DirectoryRecordOffset(i));
    }
    *findings = seen;
}

bool COpenTypeManager::RecordHasTag(size_t dirRecordOffset, const char* tagName) const {
    std::span<const uint8_t> installed = InstalledImage();
    return IsRangeInside(dirRecordOffset, 4, installed.size()) &&
           std::memcmp(installed.data() + dirRecordOffset + kRecordTagOffset, tagName, 4) == 0;
}

std::optional<uint32_t> COpenTypeManager::ReadHeadRevision(size_t dirRecordOffset) {
    if (!RecordHasTag(dirRecordOffset, "head")) return std::nullopt;
    CTagHeadObject head;
    if (!head.SetDirectoryEntry(kKindHeadTable, dirRecordOffset, InstalledImage()) ||
        !head.LoadHead(InstalledImage())) {
        return std::nullopt;
    }
    return head.headInfo.fontRevision;
}

std::optional<std::string> COpenTypeManager::ReadFifthName(size_t dirRecordOffset) {
    if (!RecordHasTag(dirRecordOffset, "name")) return std::nullopt;
    CTagNameObject name;
    std::array<char, kNameStringBufferSize> fifth{};
    if (!name.SetDirectoryEntry(kKindNameTable, dirRecordOffset, InstalledImage()) ||
        !name.LoadName(InstalledImage()) || !name.GetFifthRecordString(fifth)) {
        return std::nullopt;
    }
    return std::string(fifth.data());
}

bool COpenTypeManager::CheckHeadRevision(size_t dirRecordOffset, const TargetFontInfo& target) {
    std::optional<uint32_t> revision = ReadHeadRevision(dirRecordOffset);
    return revision && *revision == target.baseRevision;
}

bool COpenTypeManager::CheckFontName(size_t dirRecordOffset, const TargetFontInfo& target) {
    std::optional<std::string> name = ReadFifthName(dirRecordOffset);
    return name && *name == target.fontFullName;
}

}  // namespace tovrel
