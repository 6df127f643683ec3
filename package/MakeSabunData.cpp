/*
 * Turns patch bytes into checked records. LoadPatch and LoadPatchBytes differ in who owns the
 * bytes; both go through LoadFrom, which reads the header, then each table record with its
 * difference block, then checks the records against each other and against the revised file's
 * length. Everything is gathered in locals and moved into the object after the last check, so a
 * refused patch leaves an earlier load in place.
 */
#include "package/MakeSabunData.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "fontmodel/ByteReader.h"
#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/OpenTypeHeader.h"
#include "package/PackageFormat.h"

namespace tovrel {

namespace {

// The fixed header of a patch, read into locals before the object takes it.
struct PatchHeader {
    std::array<uint8_t, 4> magic{};
    std::array<char, kPatchFontNameSize> fontName{};
    uint32_t baseRevision = 0;
    uint32_t newFileLength = 0;
    uint8_t tableCount = 0;
    std::array<uint8_t, kPatchDateStampSize> dateStamp{};
};

// The order of the reads is the order of the fields in the patch, and && stops at the first one
// that does not fit.
bool ReadHeader(CByteReader& reader, PatchHeader* header) {
    return reader.ReadBytes(header->magic.data(), header->magic.size()) &&
           reader.ReadBytes(header->fontName.data(), header->fontName.size()) &&
           reader.ReadNumber(&header->baseRevision) && reader.ReadNumber(&header->newFileLength) &&
           reader.ReadNumber(&header->tableCount) &&
           reader.ReadBytes(header->dateStamp.data(), header->dateStamp.size());
}

// Reads the table record at the reader's position and parses its difference block from
// `resource`. Answers null, with *fault set, when the record or its block is unusable.
std::unique_ptr<CSabunTagObject> ReadTableRecord(CByteReader& reader,
                                                 std::span<const uint8_t> resource,
                                                 PatchFaultKind* fault) {
    std::array<uint8_t, 4> tag{};
    uint8_t dirIndex = 0, orderIndex = 0;
    uint32_t diffOffset = 0, newLength = 0, newOffset = 0;
    if (!reader.ReadBytes(tag.data(), tag.size()) || !reader.ReadNumber(&dirIndex) ||
        !reader.ReadNumber(&orderIndex) || !reader.ReadNumber(&diffOffset) ||
        !reader.ReadNumber(&newLength) || !reader.ReadNumber(&newOffset)) {
        *fault = PatchFaultKind::RecordsCut;
        return nullptr;
    }
    auto record = std::make_unique<CSabunTagObject>();
    // The record gets its fields first, because ReadDifference is handed just the bytes and the
    // offset and needs newLength to check the chunks. A diffOffset of 0 means there is no block to
    // parse.
    record->SetRecord(tag, dirIndex, orderIndex, diffOffset, newLength, newOffset);
    *fault = diffOffset >= resource.size() ? PatchFaultKind::BlockOffsetPastEnd
             : diffOffset != 0             ? record->ReadDifference(resource, diffOffset)
                                           : PatchFaultKind::None;
    // std::move is needed, as a local inside a conditional expression is not moved implicitly.
    return *fault == PatchFaultKind::None ? std::move(record) : nullptr;
}

// True when every directory index from 0 to tableCount - 1 has a record.
bool EveryIndexHasRecord(const std::vector<std::unique_ptr<CSabunTagObject>>& records,
                         uint8_t tableCount) {
    // LoadFrom passes exactly tableCount records, so if each index is present, each occurs once.
    // Three records with indexes 0, 1 and 1 leave 2 unseen, which is how a duplicate gets refused.
    std::array<bool, kPatchMaxTableCount + 1> seen{};
    for (const auto& record : records) seen[record->record.dirIndex] = true;
    return std::all_of(seen.begin(), seen.begin() + tableCount, [](bool s) { return s; });
}

// Whether the revised file holds every revised table (the first record of one it does not
// holds is named), and ends where its tables and directory end, rounded up to 4 (a revised
// font has nothing after its last table), within the largest font file the program reads.
PatchFault CheckRevisedFile(const std::vector<std::unique_ptr<CSabunTagObject>>& records,
                            uint8_t tableCount, uint32_t newFileLength) {
    for (size_t i = 0; i < records.size(); ++i) {
        if (!IsRangeInside(records[i]->record.newOffset, records[i]->record.newLength,
                           newFileLength)) {
            return {PatchFaultKind::TableOutsideFile, static_cast<int>(i)};
        }
    }
    if (RevisedLayoutEnd(records, tableCount) != newFileLength) {
        return {PatchFaultKind::FileLengthNotLayout};
    }
    // The revised font is built whole in memory and read back after it is written.
    if (newFileLength > kLargestFontFile) return {PatchFaultKind::FileTooLarge};
    return {};
}

}  // namespace

uint64_t RevisedLayoutEnd(const std::vector<std::unique_ptr<CSabunTagObject>>& records,
                          uint8_t tableCount) {
    // Starting at the end of the directory covers a patch whose tables all end before it, or that
    // has none.
    uint64_t end = DirectoryRecordOffset(tableCount);
    for (const auto& record : records) {
        // The sum is made in 64 bits, since an offset and a length of 32 bits each can add up to
        // more than 32 bits hold.
        end = std::max(end, uint64_t{record->record.newOffset} + record->record.newLength);
    }
    // Adding 3 and clearing the two low bits rounds up: 81 becomes 84, and 84 stays 84.
    return (end + 3) & ~uint64_t{3};
}

CMakeSabunData::CMakeSabunData() {
    kind = kKindMakeSabunData;
}

CMakeSabunData::CMakeSabunData(const CResourceProvider& resources) : resources_(&resources) {
    kind = kKindMakeSabunData;
}

std::optional<std::span<const uint8_t>> CMakeSabunData::PatchResource(uint16_t resourceId) const {
    // An object made by the default constructor has no provider.
    if (resources_ == nullptr) return std::nullopt;
    return resources_->LookupResource(kPatchResourceType, resourceId);
}

int CMakeSabunData::ReadPatchHeader(std::span<const uint8_t> patchBytes,
                                    std::span<char, kPatchFontNameSize> fontNameOut,
                                    uint32_t* baseRevisionOut) {
    CByteReader reader(patchBytes.data(), patchBytes.size());
    std::array<uint8_t, 4> readMagic{};
    std::array<char, kPatchFontNameSize> readName{};
    uint32_t readRevision = 0;
    // The magic is read at the start, before the first Seek. The fields stay in locals until the
    // last read has succeeded, so a short patch cannot leave one output written and the other not.
    if (!reader.ReadBytes(readMagic.data(), readMagic.size()) || readMagic != kPatchMagic ||
        !reader.Seek(kPatchFontNameOffset) || !reader.ReadBytes(readName.data(), readName.size()) ||
        !reader.Seek(kPatchBaseRevisionOffset) || !reader.ReadNumber(&readRevision)) {
        return 0;
    }
    std::copy(readName.begin(), readName.end(), fontNameOut.begin());
    *baseRevisionOut = readRevision;
    return 1;
}

int CMakeSabunData::ReadPatchHeader(uint16_t resourceId,
                                    std::span<char, kPatchFontNameSize> fontNameOut,
                                    uint32_t* baseRevisionOut) const {
    const auto resource = PatchResource(resourceId);
    return resource ? ReadPatchHeader(*resource, fontNameOut, baseRevisionOut) : 0;
}

int CMakeSabunData::LoadPatch(uint16_t resourceId) {
    const auto resource = PatchResource(resourceId);
    // The empty second argument means the bytes are the provider's; a successful load also drops
    // the copy an earlier LoadPatchBytes kept.
    return resource && LoadFrom(*resource, {}).fault == PatchFaultKind::None ? 1 : 0;
}

int CMakeSabunData::LoadPatchBytes(std::span<const uint8_t> patchBytes, PatchFault* fault) {
    // This is the answer for empty input, which never reaches LoadFrom.
    PatchFault found{PatchFaultKind::Empty};
    if (!patchBytes.empty()) {
        std::vector<uint8_t> copy(patchBytes.size() + 1, 0);
        std::memcpy(copy.data(), patchBytes.data(), patchBytes.size());
        // The span leaves out the extra byte, and is taken before the copy is moved away, when
        // copy.data() would no longer give the buffer.
        const std::span<const uint8_t> bytes(copy.data(), patchBytes.size());
        found = LoadFrom(bytes, std::move(copy));
    }
    if (fault != nullptr) *fault = found;
    return found.fault == PatchFaultKind::None ? 1 : 0;
}

PatchFault CMakeSabunData::LoadFrom(std::span<const uint8_t> bytes, std::vector<uint8_t> copy) {
    // resourceSize has 32 bits, so a patch too long for it is refused too, under the same fault as
    // an empty one.
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) {
        return {PatchFaultKind::Empty};
    }
    CByteReader reader(bytes.data(), bytes.size());
    PatchHeader header;
    if (!ReadHeader(reader, &header)) return {PatchFaultKind::HeaderCut};
    // The division rounds down, so a partly present last record does not count: a header that
    // promises 3 records with room for two and a half is refused before any is read.
    if (reader.Remaining() / kPatchTableRecordSize < header.tableCount) {
        return {PatchFaultKind::RecordsCut};
    }
    std::vector<std::unique_ptr<CSabunTagObject>> readRecords;
    readRecords.reserve(header.tableCount);
    for (size_t i = 0; i < header.tableCount; ++i) {
        PatchFaultKind fault = PatchFaultKind::None;
        auto record = ReadTableRecord(reader, bytes, &fault);
        // The index is the record's position in the patch, not its dirIndex.
        if (!record) return {fault, static_cast<int>(i)};
        readRecords.push_back(std::move(record));
    }
    if (!EveryIndexHasRecord(readRecords, header.tableCount)) {
        return {PatchFaultKind::IndexWithoutRecord};
    }
    if (const PatchFault fault =
            CheckRevisedFile(readRecords, header.tableCount, header.newFileLength);
        fault.fault != PatchFaultKind::None) {
        return fault;
    }

    // Trust boundary: every range the records and chunks describe has been checked against
    // the patch, the revised tables and the revised file. Moving `copy` keeps its buffer,
    // which the insert chunks may borrow.
    records = std::move(readRecords);
    magic = header.magic;
    fontName = header.fontName;
    baseRevision = header.baseRevision;
    newFileLength = header.newFileLength;
    tableCount = header.tableCount;
    dateStamp = header.dateStamp;
    resourceSize = static_cast<uint32_t>(bytes.size());
    resourceBytes = bytes;
    // The earlier copy is released here, after the records that may borrow from it have been
    // replaced.
    resourceCopy = std::move(copy);
    return {};
}

// After a load each index from 0 to tableCount - 1 finds exactly one record; others, such as -1,
// give null. The object owns the record, and the next successful load destroys it.
const CSabunTagObject* CMakeSabunData::FindRecordByDirIndex(int index) const {
    const auto found = std::find_if(records.begin(), records.end(), [index](const auto& record) {
        return record->record.dirIndex == index;
    });
    return found != records.end() ? found->get() : nullptr;
}

}  // namespace tovrel
