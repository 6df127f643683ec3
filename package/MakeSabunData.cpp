#include "package/MakeSabunData.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "fontmodel/ByteReader.h"
#include "fontmodel/OpenTypeHeader.h"
#include "resources/ResourceIds.h"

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

bool ReadHeader(CByteReader& reader, PatchHeader* header) {
    return reader.ReadBytes(header->magic.data(), header->magic.size()) &&
           reader.ReadBytes(header->fontName.data(), header->fontName.size()) &&
           reader.ReadNumber(&header->baseRevision) && reader.ReadNumber(&header->newFileLength) &&
           reader.ReadNumber(&header->tableCount) &&
           reader.ReadBytes(header->dateStamp.data(), header->dateStamp.size());
}

// Reads the table record at the reader's position and parses its difference block from
// `resource`. Answers null when the record or its block is unusable.
std::unique_ptr<CSabunTagObject> ReadTableRecord(CByteReader& reader,
                                                 std::span<const uint8_t> resource) {
    std::array<uint8_t, 4> tag{};
    uint8_t dirIndex = 0, orderIndex = 0;
    uint32_t diffOffset = 0, newLength = 0, newOffset = 0;
    if (!reader.ReadBytes(tag.data(), tag.size()) || !reader.ReadNumber(&dirIndex) ||
        !reader.ReadNumber(&orderIndex) || !reader.ReadNumber(&diffOffset) ||
        !reader.ReadNumber(&newLength) || !reader.ReadNumber(&newOffset)) {
        return nullptr;
    }
    auto record = std::make_unique<CSabunTagObject>();
    record->SetRecord(tag, dirIndex, orderIndex, diffOffset, newLength, newOffset);
    if (diffOffset >= resource.size()) return nullptr;
    if (diffOffset != 0 && !record->ReadDifference(resource, diffOffset)) return nullptr;
    return record;
}

// True when every directory index from 0 to tableCount - 1 has a record.
bool EveryIndexHasRecord(const std::vector<std::unique_ptr<CSabunTagObject>>& records,
                         uint8_t tableCount) {
    std::array<bool, kPatchMaxTableCount + 1> seen{};
    for (const auto& record : records) seen[record->record.dirIndex] = true;
    return std::all_of(seen.begin(), seen.begin() + tableCount, [](bool s) { return s; });
}

// True when the revised file holds its offset table, its directory and every revised table,
// and ends where they end, rounded up to 4: a revised font has nothing after its last table.
bool FitsRevisedFile(const std::vector<std::unique_ptr<CSabunTagObject>>& records,
                     uint8_t tableCount, uint32_t newFileLength) {
    const bool inside =
        std::all_of(records.begin(), records.end(), [newFileLength](const auto& record) {
            return IsRangeInside(record->record.newOffset, record->record.newLength, newFileLength);
        });
    return inside && RevisedLayoutEnd(records, tableCount) == newFileLength;
}

}  // namespace

uint64_t RevisedLayoutEnd(const std::vector<std::unique_ptr<CSabunTagObject>>& records,
                          uint8_t tableCount) {
    uint64_t end = DirectoryRecordOffset(tableCount);
    for (const auto& record : records) {
        end = std::max(end, uint64_t{record->record.newOffset} + record->record.newLength);
    }
    return (end + 3) & ~uint64_t{3};
}

CMakeSabunData::CMakeSabunData() {
    kind = kKindMakeSabunData;
}

CMakeSabunData::CMakeSabunData(const CResourceProvider& resources) : resources_(&resources) {
    kind = kKindMakeSabunData;
}

std::optional<std::span<const uint8_t>> CMakeSabunData::PatchResource(uint16_t resourceId) const {
    if (resources_ == nullptr) return std::nullopt;
    return resources_->LookupResource(kPatchResourceType, resourceId);
}

bool CMakeSabunData::ReadPatchHeader(std::span<const uint8_t> patchBytes,
                                     std::span<char, kPatchFontNameSize> fontNameOut,
                                     uint32_t* baseRevisionOut) {
    CByteReader reader(patchBytes.data(), patchBytes.size());
    std::array<uint8_t, 4> readMagic{};
    std::array<char, kPatchFontNameSize> readName{};
    uint32_t readRevision = 0;
    if (!reader.ReadBytes(readMagic.data(), readMagic.size()) || readMagic != kPatchMagic ||
        !reader.Seek(kPatchFontNameOffset) || !reader.ReadBytes(readName.data(), readName.size()) ||
        !reader.Seek(kPatchBaseRevisionOffset) || !reader.ReadNumber(&readRevision)) {
        return false;
    }
    std::copy(readName.begin(), readName.end(), fontNameOut.begin());
    *baseRevisionOut = readRevision;
    return true;
}

int CMakeSabunData::ReadPatchHeader(uint16_t resourceId,
                                    std::span<char, kPatchFontNameSize> fontNameOut,
                                    uint32_t* baseRevisionOut) const {
    const auto resource = PatchResource(resourceId);
    return resource && ReadPatchHeader(*resource, fontNameOut, baseRevisionOut) ? 1 : 0;
}

int CMakeSabunData::LoadPatch(uint16_t resourceId) {
    const auto resource = PatchResource(resourceId);
    return resource && LoadFrom(*resource, {}) ? 1 : 0;
}

bool CMakeSabunData::LoadPatchBytes(std::span<const uint8_t> patchBytes) {
    if (patchBytes.empty()) return false;
    std::vector<uint8_t> copy(patchBytes.size() + 1, 0);
    std::memcpy(copy.data(), patchBytes.data(), patchBytes.size());
    const std::span<const uint8_t> bytes(copy.data(), patchBytes.size());
    return LoadFrom(bytes, std::move(copy));
}

bool CMakeSabunData::LoadFrom(std::span<const uint8_t> bytes, std::vector<uint8_t> copy) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return false;
    CByteReader reader(bytes.data(), bytes.size());
    PatchHeader header;
    if (!ReadHeader(reader, &header)) return false;
    if (reader.Remaining() / kPatchTableRecordSize < header.tableCount) return false;
    std::vector<std::unique_ptr<CSabunTagObject>> readRecords;
    readRecords.reserve(header.tableCount);
    for (size_t i = 0; i < header.tableCount; ++i) {
        auto record = ReadTableRecord(reader, bytes);
        if (!record) return false;
        readRecords.push_back(std::move(record));
    }
    if (!EveryIndexHasRecord(readRecords, header.tableCount) ||
        !FitsRevisedFile(readRecords, header.tableCount, header.newFileLength)) {
        return false;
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
    resourceCopy = std::move(copy);
    return true;
}

const CSabunTagObject* CMakeSabunData::FindRecordByDirIndex(int index) const {
    const auto found = std::find_if(records.begin(), records.end(), [index](const auto& record) {
        return record->record.dirIndex == index;
    });
    return found != records.end() ? found->get() : nullptr;
}

}  // namespace tovrel
