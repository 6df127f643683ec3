#include "engine/OpenTypeManager.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <string_view>

#include "engine/FontFileWriting.h"
#include "engine/RevisionProgress.h"
#include "engine/RevisionResult.h"
#include "fontmodel/AcceptedTableTags.h"
#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"
#include "fontmodel/HeadInfoObject.h"
#include "fontmodel/RevisedFontDigest.h"
#include "fontmodel/TagHeadObject.h"
#include "fontmodel/TagNameObject.h"
#include "package/ApplyDifference.h"
#include "package/PackageResources.h"
#include "package/RevisedFontSum.h"
#include "package/SabunTagObject.h"
#include "package/TargetFontLookup.h"
#include "platform/Files.h"
#include "platform/LargeBuffer.h"

namespace tovrel {

namespace {

// What every revised file sums to, checkSumAdjustment included.
constexpr uint32_t kWholeFileCheckSum = 0xB1B0AFBA;
// Offsets inside a 'head' table, a 'name' table and a name record.
constexpr size_t kHeadCheckSumAdjustment = 8;
constexpr size_t kNameHeaderSize = 6;
constexpr uint16_t kMacintoshPlatform = 1;
constexpr uint16_t kSerialNameId = 13;
// Offsets inside a table directory record.
constexpr size_t kRecordCheckSum = 4;
constexpr size_t kRecordOffset = 8;

// The wrapping sum of the whole big-endian 32-bit words of `bytes`; trailing bytes are not
// summed. This is what the verification compares, before and after writing.
uint32_t SumWholeWords(std::span<const uint8_t> bytes) {
    return CalcTableCheckSum(bytes.data(), static_cast<uint32_t>(bytes.size() & ~size_t{3}));
}

}  // namespace

COpenTypeManager::COpenTypeManager() {
    kind = kKindOpenTypeManager;
}

COpenTypeManager::COpenTypeManager(const CResourceProvider& resources,
                                   const CTargetFontLookup& targets)
    : resources_(&resources), targets_(&targets) {
    kind = kKindOpenTypeManager;
}

COpenTypeManager::~COpenTypeManager() {
    Clear();
}

std::span<const uint8_t> COpenTypeManager::InstalledImage() const {
    return std::span<const uint8_t>(image.data(), static_cast<size_t>(imageLength));
}

std::span<const uint8_t> COpenTypeManager::RevisedImage() const {
    return std::span<const uint8_t>(newImage.data(), newImageLength);
}

// ---------------------------------------------------------------- identification

bool COpenTypeManager::IsRevisionCandidate(const std::string& fontPath,
                                           const TargetFontInfo& target,
                                           CandidateFindings* findings) {
    Clear();
    bool candidate = false;
    if (ReadWholeFile(fontPath, &image, 1) && image.size() > 1 &&
        image.size() - 1 <= static_cast<size_t>(INT32_MAX)) {
        imageLength = static_cast<int32_t>(image.size() - 1);
        candidate = IsSameRelease(target);
        ReportFindings(findings);
    } else if (findings != nullptr) {
        *findings = CandidateFindings{};
    }
    Clear();
    return candidate;
}

bool COpenTypeManager::IsSameRelease(const TargetFontInfo& target) {
    if (!header.ReadOffsetTable(InstalledImage())) return false;
    bool revisionMatches = false;
    for (size_t i = 0; i < header.numTables && !revisionMatches; ++i) {
        revisionMatches = CheckHeadRevision(DirectoryRecordOffset(i), target) == 1;
    }
    if (!revisionMatches) return false;
    for (size_t i = 0; i < header.numTables; ++i) {
        if (CheckFontName(DirectoryRecordOffset(i), target) == 1) return true;
    }
    return false;
}

void COpenTypeManager::ReportFindings(CandidateFindings* findings) {
    if (findings == nullptr) return;
    CandidateFindings seen;
    seen.readable = true;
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
           std::memcmp(installed.data() + dirRecordOffset, tagName, 4) == 0;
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

int COpenTypeManager::CheckHeadRevision(size_t dirRecordOffset, const TargetFontInfo& target) {
    std::optional<uint32_t> revision = ReadHeadRevision(dirRecordOffset);
    return revision && *revision == target.baseRevision ? 1 : 0;
}

int COpenTypeManager::CheckFontName(size_t dirRecordOffset, const TargetFontInfo& target) {
    std::optional<std::string> name = ReadFifthName(dirRecordOffset);
    return name && *name == target.fontFullName ? 1 : 0;
}

// ---------------------------------------------------------------- revision

int COpenTypeManager::ReviseFont(const std::string& fontPath, RevisionProgressCallback callback,
                                 void* context, int total, int index) {
    CRevisionProgress progress(fontPath, callback, context, total, index);
    proof = ERevisionProof::NotReached;
    int result = ReadInstalledFont(fontPath, callback, context, total, index);
    if (result == kReviseOk && !SaveNameId13Strings()) result = kReviseFontUnusable;

    const TargetFontInfo* target = nullptr;
    if (result == kReviseOk) {
        target = targets_ != nullptr ? targets_->FindTargetByPath(fontPath) : nullptr;
        if (target == nullptr) result = kRevisePatchUnusable;
    }
    // The file may have changed since the search accepted it, or be listed twice and be
    // revised already: build only from the very release the patch was made for.
    if (result == kReviseOk && !IsSameRelease(*target)) result = kReviseFontUnusable;

    std::string tempPath;
    if (result == kReviseOk) {
        result = BuildRevisedFont(fontPath, target->patchResId, &tempPath, callback, context, total,
                                  index);
    }
    if (result == kReviseOk) result = InstallRevisedFont(fontPath, progress);

    if (!tempPath.empty()) (void)RemoveFile(tempPath);
    Clear();
    return result;
}

int COpenTypeManager::InstallRevisedFont(const std::string& fontPath,
                                         const CRevisionProgress& progress) {
    if (!ReplaceFileDurably(fontPath, RevisedImage())) return kReviseNotWritten;
    std::vector<uint8_t>().swap(newImage);  // the verification reads the file back whole

    // The installed file is already the revised one: a stop here still verifies it.
    int result = progress.Report(100, kStepCopying) ? kReviseStopped : kReviseOk;
    if (!VerifyWrittenFile(fontPath, writtenSum)) {
        // Put the installed release back rather than leave a damaged font in place.
        (void)ReplaceFileDurably(fontPath, InstalledImage());
        result = kReviseNotWritten;
    }
    return result;
}

bool COpenTypeManager::SaveNameId13Strings() {
    macNameId13.fill(0);
    winNameId13.fill(0);
    for (size_t i = 0; i < header.numTables; ++i) {
        if (ReadNameId13Strings(DirectoryRecordOffset(i), macNameId13, winNameId13) == 1) {
            return true;
        }
    }
    return false;
}

int COpenTypeManager::ReadInstalledFont(const std::string& fontPath,
                                        RevisionProgressCallback callback, void* context, int total,
                                        int index) {
    Clear();
    CRevisionProgress progress(fontPath, callback, context, total, index);
    const bool reportSteps = context != nullptr;
    // A file too large for the engine's lengths, or for memory, is as unreadable as a missing
    // one.
    if (!ReadWholeFile(fontPath, &image, 1) || image.size() <= 1 ||
        image.size() - 1 > static_cast<size_t>(INT32_MAX)) {
        std::vector<uint8_t>().swap(image);
        return kReviseFontUnusable;
    }
    imageLength = static_cast<int32_t>(image.size() - 1);
    if (reportSteps && progress.Report(10, kStepOpening)) return kReviseStopped;

    int result = kReviseOk;
    if (!header.ReadOffsetTable(InstalledImage())) {
        result = kReviseFontUnusable;
    } else {
        if (reportSteps && progress.Report(20, kStepReading)) return kReviseStopped;
        result = ReadTableDirectory();
        if (result != kReviseOk) return result;
    }
    if (reportSteps && progress.Report(30, kStepTablesRead)) return kReviseStopped;
    for (size_t i = 0; i < tables.size(); ++i) tables[i]->dirIndex = static_cast<int32_t>(i);
    return result;
}

int COpenTypeManager::ReadTableDirectory() {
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

int COpenTypeManager::BuildRevisedFont(const std::string& fontPath, int32_t patchResId,
                                       std::string* tempPath, RevisionProgressCallback callback,
                                       void* context, int total, int index) {
    CRevisionProgress progress(fontPath, callback, context, total, index);
    tempPath->clear();
    if (progress.Report(40, kStepOpening)) return kReviseStopped;
    int result = LoadPatch(patchResId);
    if (result != kReviseOk) return result;
    if (progress.Report(55, kStepReading)) return kReviseStopped;

    result = ApplyPatch();
    if (result != kReviseOk) return result;
    LayOutRevisedImage();
    result = WriteNameId13Strings(fontPath, header.numTables, callback, context, total, index);
    if (result != kReviseOk) return result;
    result = FinalizeCheckSums(fontPath, header.numTables, callback, context, total, index);
    if (result != kReviseOk) return result;
    result = ProveRevisedFont(patchResId);
    if (result != kReviseOk) return result;

    // A stop here still writes the temporary file; the caller deletes it.
    result = progress.Report(90, kStepCreating) ? kReviseStopped : kReviseOk;
    if (!WriteTemporaryFontFile(RevisedImage(), tempPath)) return kReviseNotWritten;
    writtenSum += SumWholeWords(RevisedImage());
    return result;
}

int COpenTypeManager::LoadPatch(int32_t patchResId) {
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
// any. A different font means the installed copy is not one the patch can revise (1): a copy
// whose layout the patch's copy chunks do not fit, or a damaged patch. A digest resource that
// does not read is a broken package (7).
int COpenTypeManager::ProveRevisedFont(int32_t patchResId) {
    std::optional<std::span<const uint8_t>> sum =
        resources_->LookupResource(kSumResourceType, static_cast<uint16_t>(patchResId));
    if (!sum) {
        proof = ERevisionProof::NoDigest;
        return kReviseOk;
    }
    std::string reason;
    std::optional<SRevisedFontDigest> expected = DecodeRevisedFontSum(*sum, &reason);
    if (!expected) return kRevisePatchUnusable;
    const bool same = ComputeRevisedFontDigest(RevisedImage()) == expected;
    proof = same ? ERevisionProof::Proved : ERevisionProof::Differs;
    return same ? kReviseOk : kReviseFontUnusable;
}

// Rebuilds every installed table from its record and allocates the revised image. Every
// installed table must be rebuilt exactly once: a font with tables the patch does not name
// does not fit it (1), a patch that names one table twice is broken (7).
int COpenTypeManager::ApplyPatch() {
    if (header.numTables > patch->tableCount) return kReviseFontUnusable;
    std::vector<bool> rebuilt(tables.size(), false);
    try {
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
            // A copy from outside the installed table: the font is not the patch's release.
            if (!ApplyDifference(*table, *record)) return kReviseFontUnusable;
        }
        if (!IsRevisedLayoutValid()) return kRevisePatchUnusable;
        newImageLength = patch->newFileLength;
        // Spare zero bytes past the end let checksums run over a last table's padding.
        ResizeZeroFilled(&newImage, static_cast<size_t>(newImageLength) + 4);
    } catch (const std::bad_alloc&) {
        return kRevisePatchUnusable;
    }
    return kReviseOk;
}

// Trust boundary: after this answers true, every revised table lies inside the revised file
// behind the table directory, no two overlap, and every directory position is filled once, so
// the layout below copies without further checks.
bool COpenTypeManager::IsRevisedLayoutValid() const {
    const uint64_t fileLength = patch->newFileLength;
    const uint64_t directoryEnd = DirectoryRecordOffset(header.numTables);
    if (directoryEnd > fileLength) return false;
    std::vector<bool> positionFilled(header.numTables, false);
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    for (const auto& table : tables) {
        if (table->dirIndex < 0 || table->dirIndex >= header.numTables) return false;
        if (positionFilled[static_cast<size_t>(table->dirIndex)]) return false;
        positionFilled[static_cast<size_t>(table->dirIndex)] = true;
        if (table->newOffset < directoryEnd ||
            !IsRangeInside(table->newOffset, table->newLength, fileLength) ||
            table->newData.size() < table->newLength) {
            return false;
        }
        ranges.emplace_back(table->newOffset, uint64_t{table->newOffset} + table->newLength);
    }
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].first < ranges[i - 1].second) return false;
    }
    return std::find(positionFilled.begin(), positionFilled.end(), false) == positionFilled.end();
}

// Writes the installed offset table, every directory record and every revised table into the
// zero-filled revised image. The tables' own copies are released as they are placed.
void COpenTypeManager::LayOutRevisedImage() {
    CByteWriter writer(newImage.data(), newImage.size());
    [[maybe_unused]] bool placed = writer.WriteNumberAt(0, header.sfntVersion) &&
                                   writer.WriteNumberAt(4, header.numTables) &&
                                   writer.WriteNumberAt(6, header.searchRange) &&
                                   writer.WriteNumberAt(8, header.entrySelector) &&
                                   writer.WriteNumberAt(10, header.rangeShift);
    for (const auto& table : tables) {
        const size_t record = DirectoryRecordOffset(static_cast<size_t>(table->dirIndex));
        placed = placed && writer.WriteBytesAt(record, table->newTag.data(), 4) &&
                 writer.WriteNumberAt(record + 4, table->newCheckSum) &&
                 writer.WriteNumberAt(record + 8, table->newOffset) &&
                 writer.WriteNumberAt(record + 12, table->newLength) &&
                 writer.WriteBytesAt(table->newOffset, table->newData.data(), table->newLength);
        std::vector<uint8_t>().swap(table->newData);
    }
    assert(placed);  // every range was checked by IsRevisedLayoutValid
}

bool COpenTypeManager::VerifyWrittenFile(const std::string& fontPath, uint32_t expectedSum) {
    // Read in pieces of a whole number of words, so that only the file's last piece can end in
    // a partial word, which is not summed.
    constexpr size_t kChunkSize = size_t{1} << 20;
    uint32_t sum = 0;
    uint64_t length = 0;
    if (!ReadFileInChunks(fontPath, kChunkSize, [&](std::span<const uint8_t> chunk) {
            sum += SumWholeWords(chunk);
            length += chunk.size();
        })) {
        return false;
    }
    return length > 0 && sum == expectedSum;
}

CTagObject* COpenTypeManager::FindTable(const char* tagName) {
    for (const auto& table : tables) {
        if (std::strncmp(table->tagName.data(), tagName, table->tagName.size()) == 0) {
            return table.get();
        }
    }
    return nullptr;
}

void COpenTypeManager::Clear() {
    tables.clear();  // before the image they borrow from
    std::vector<uint8_t>().swap(image);
    imageLength = 0;
    patch.reset();
    std::vector<uint8_t>().swap(newImage);
    newImageLength = 0;
}

// ---------------------------------------------------------------- name carry-over, checksums

int COpenTypeManager::ReadNameId13Strings(size_t dirRecordOffset,
                                          std::span<char, kNameStringBufferSize> macOut,
                                          std::span<char, kNameStringBufferSize> winOut) {
    if (!RecordHasTag(dirRecordOffset, "name")) return 0;
    CTagNameObject name;
    if (!name.SetDirectoryEntry(kKindNameTable, dirRecordOffset, InstalledImage()) ||
        !name.LoadName(InstalledImage())) {
        return 0;
    }
    return name.GetNameId13Strings(macOut, winOut);
}

// The position of the first of the first `numTables` revised directory records whose tag is
// `tagName`, when the record and its table lie inside the revised image.
std::optional<size_t> COpenTypeManager::FindRevisedRecord(int numTables,
                                                          const char* tagName) const {
    for (size_t i = 0; i < static_cast<size_t>(numTables); ++i) {
        const size_t record = DirectoryRecordOffset(i);
        if (!IsRangeInside(record, kDirectoryRecordSize, newImageLength)) return std::nullopt;
        if (std::memcmp(newImage.data() + record, tagName, 4) == 0) return record;
    }
    return std::nullopt;
}

namespace {

// A directory record's table inside the revised image.
struct RevisedTable {
    size_t record = 0;  // position of the directory record
    uint32_t offset = 0;
    uint32_t length = 0;
};

// Reads the table of the directory record at `record`; nothing when the table does not lie
// inside `image` or is shorter than `minimumLength`.
std::optional<RevisedTable> ReadRevisedTable(std::span<const uint8_t> image, size_t record,
                                             uint32_t minimumLength) {
    CByteReader reader(image.data(), image.size(), record + kRecordOffset);
    RevisedTable table{record, 0, 0};
    if (!reader.ReadNumber(&table.offset) || !reader.ReadNumber(&table.length) ||
        table.length < minimumLength || !IsRangeInside(table.offset, table.length, image.size())) {
        return std::nullopt;
    }
    return table;
}

// One nameID 13 record of the revised 'name' table: where its string lies in the image.
struct SerialString {
    bool macintosh = false;
    size_t offset = 0;
    size_t length = 0;
};

// The nameID 13 strings of the 'name' table `table`, or nothing when the table's header, a
// record or a nameID 13 string does not lie inside the table, or a string lies in the header
// or the records.
std::optional<std::vector<SerialString>> FindSerialStrings(std::span<const uint8_t> image,
                                                           const RevisedTable& table) {
    CByteReader reader(image.data() + table.offset, table.length);
    uint16_t format = 0, count = 0, stringOffset = 0;
    if (!reader.ReadNumber(&format) || !reader.ReadNumber(&count) ||
        !reader.ReadNumber(&stringOffset)) {
        return std::nullopt;
    }
    const uint64_t recordsEnd = kNameHeaderSize + uint64_t{kNameRecordSize} * count;
    if (recordsEnd > table.length || stringOffset < recordsEnd) return std::nullopt;
    std::vector<SerialString> serials;
    for (uint16_t k = 0; k < count; ++k) {
        uint16_t platformID = 0, encodingID = 0, languageID = 0, nameID = 0, length = 0, offset = 0;
        if (!reader.ReadNumber(&platformID) || !reader.ReadNumber(&encodingID) ||
            !reader.ReadNumber(&languageID) || !reader.ReadNumber(&nameID) ||
            !reader.ReadNumber(&length) || !reader.ReadNumber(&offset)) {
            return std::nullopt;
        }
        if (nameID != kSerialNameId) continue;
        const uint64_t start = uint64_t{stringOffset} + offset;
        if (!IsRangeInside(start, length, table.length)) return std::nullopt;
        serials.push_back({platformID == kMacintoshPlatform, table.offset + start, length});
    }
    return serials;
}

}  // namespace

int COpenTypeManager::WriteNameId13Strings(const std::string& fontPath, int numTables,
                                           RevisionProgressCallback callback, void* context,
                                           int total, int index) {
    if (numTables <= 0) return kReviseNoNameRecord;
    std::optional<size_t> record = FindRevisedRecord(numTables, "name");
    if (!record) return kReviseNoNameRecord;
    // Everything is checked before anything is written.
    std::optional<RevisedTable> table = ReadRevisedTable(RevisedImage(), *record, 0);
    if (!table) return kRevisePatchUnusable;
    std::optional<std::vector<SerialString>> serials = FindSerialStrings(RevisedImage(), *table);
    if (!serials) return kRevisePatchUnusable;

    CRevisionProgress progress(fontPath, callback, context, total, index);
    if (progress.Report(65, kStepWritingSerial)) return kReviseStopped;
    for (const SerialString& serial : *serials) {
        const auto& saved = serial.macintosh ? macNameId13 : winNameId13;
        uint8_t* place = newImage.data() + serial.offset;
        std::memset(place, 0, serial.length);
        std::memcpy(place, saved.data(), std::min(serial.length, saved.size()));
    }
    CByteWriter writer(newImage.data(), newImage.size());
    [[maybe_unused]] int stored =
        writer.WriteNumberAt(table->record + kRecordCheckSum,
                             CalcTableCheckSum(newImage.data() + table->offset, table->length));
    assert(stored);  // the record lies inside the image
    return kReviseOk;
}

int COpenTypeManager::FinalizeCheckSums(const std::string& fontPath, int numTables,
                                        RevisionProgressCallback callback, void* context, int total,
                                        int index) {
    std::optional<size_t> record =
        numTables > 0 ? FindRevisedRecord(numTables, "head") : std::nullopt;
    std::optional<RevisedTable> head;
    if (record) {
        head = ReadRevisedTable(RevisedImage(), *record, kHeadTableSize);
        if (!head) return kRevisePatchUnusable;
    }
    CByteWriter writer(newImage.data(), newImage.size());
    bool written = true;
    if (head) {
        // The 'head' checksum is taken with checkSumAdjustment zero, and kept after the
        // adjustment is written.
        written =
            writer.WriteNumberAt(head->offset + kHeadCheckSumAdjustment, uint32_t{0}) &&
            writer.WriteNumberAt(head->record + kRecordCheckSum,
                                 CalcTableCheckSum(newImage.data() + head->offset, head->length));
    }
    // A last word shorter than 4 bytes counts padded with zeros, which newImage holds.
    const uint32_t adjustment =
        kWholeFileCheckSum - CalcTableCheckSum(newImage.data(), newImageLength);
    CRevisionProgress progress(fontPath, callback, context, total, index);
    if (progress.Report(75, kStepCheckSums)) return kReviseStopped;
    if (!head) return kReviseNoHeadRecord;
    written = written && writer.WriteNumberAt(head->offset + kHeadCheckSumAdjustment, adjustment);
    assert(written);  // the 'head' table lies inside the image
    return kReviseOk;
}

}  // namespace tovrel
