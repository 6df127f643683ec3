/*
 * Turns a font image into the facts the patch maker works from, borrowing the table bytes from the
 * image instead of copying them. Read goes in a fixed order: offset table, directory, then 'head'
 * and 'name', whose readers take a directory position and so need tables_ to match the directory
 * entry for entry. The lookups are linear searches over what Read stored, and the pointers they
 * return lead into its vectors.
 */
#include "tools/patchmaker/difference/ReleaseFont.h"

#include <algorithm>

#include "fontmodel/AcceptedTableTags.h"
#include "fontmodel/ByteOrder.h"
#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/TagHeadObject.h"
#include "fontmodel/TagNameObject.h"
#include "fontmodel/TagObject.h"

namespace tovrel {

namespace {

// The checksum behind this field covers the whole font file, so a copy with other nameID 13
// strings has another value here.
constexpr ByteRange kCheckSumAdjustment = {kHeadCheckSumAdjustmentOffset, kCheckSumSize};

std::string Quoted(std::string_view tag) {
    return "'" + std::string(tag) + "'";
}

}  // namespace

bool CReleaseFont::Read(std::span<const uint8_t> image, std::string* reason) {
    *this = CReleaseFont();
    image_ = image;
    COpenTypeHeader header;
    if (!header.ReadOffsetTable(image)) {
        *reason = BeginsWithCffVersion(image)
                      ? "its table directory runs past the end of the file"
                      : "not an OpenType font with CFF outlines (it does not begin with 'OTTO')";
        return false;
    }
    if (!ReadDirectory(header, reason)) return false;
    const ReleaseTable* head = FindTable("head");
    const ReleaseTable* name = FindTable("name");
    if (head == nullptr || name == nullptr) {
        *reason = std::string("has no ") + (head == nullptr ? "'head'" : "'name'") + " table";
        return false;
    }
    // After ReadDirectory succeeds, tables_ has one entry per directory record in the same order,
    // so the distance from its start is the directory position.
    return ReadHead(static_cast<size_t>(head - tables_.data()), reason) &&
           ReadName(static_cast<size_t>(name - tables_.data()), reason);
}

bool CReleaseFont::ReadDirectory(const COpenTypeHeader& header, std::string* reason) {
    std::string refusedTags;
    for (size_t i = 0; i < header.numTables; ++i) {
        CTagObject table;
        if (!table.SetDirectoryEntry(kKindTable, DirectoryRecordOffset(i), image_)) {
            *reason = "table " + std::to_string(i) + " of the directory lies outside the file";
            return false;
        }
        ReleaseTable entry;
        entry.tag = table.tag;
        entry.tagText.assign(table.tag.begin(), table.tag.end());
        entry.offset = table.offset;
        entry.bytes = image_.subspan(table.offset, table.length);
        if (!IsAcceptedTableTag(entry.tagText)) {
            // Goes on after a refused tag so that the reason can list them all. The skipped entry
            // leaves tables_ out of step with the directory, which is why the loop must be
            // followed by a failure.
            refusedTags += " " + Quoted(entry.tagText);
            continue;
        }
        // Looked up before the entry is added, so a hit can only be an earlier table with the same
        // tag.
        if (FindTable(entry.tagText) != nullptr) {
            *reason = "has two " + Quoted(entry.tagText) + " tables";
            return false;
        }
        tables_.push_back(std::move(entry));
    }
    if (!refusedTags.empty()) {
        *reason = "has tables that the program does not accept:" + refusedTags;
        return false;
    }
    return true;
}

bool CReleaseFont::ReadHead(size_t dirIndex, std::string* reason) {
    CTagHeadObject head;
    if (!head.SetDirectoryEntry(kKindHeadTable, DirectoryRecordOffset(dirIndex), image_) ||
        !head.LoadHead(image_)) {
        *reason = "its 'head' table is too short";
        return false;
    }
    fontRevision_ = head.headInfo.fontRevision;
    modified_ = head.headInfo.modified;
    return true;
}

bool CReleaseFont::ReadName(size_t dirIndex, std::string* reason) {
    CTagNameObject name;
    if (!name.SetDirectoryEntry(kKindNameTable, DirectoryRecordOffset(dirIndex), image_) ||
        !name.LoadName(image_)) {
        *reason = "its 'name' table cannot be read (a record or string lies outside it)";
        return false;
    }
    std::array<char, kNameStringBufferSize> fifth{};
    // Assigning from a char pointer stops at the first zero byte. When the call answers false the
    // member stays empty, which CheckIdentity later refuses.
    if (name.GetFifthRecordString(fifth)) fifthRecordString_ = fifth.data();
    for (const CNameRecordObject& record : name.nameTable.records) {
        // Record offsets count from the string storage; the sum counts from the start of the
        // table. With storage at 200, a record offset of 30 becomes 230.
        ByteRange string{static_cast<uint32_t>(name.nameTable.stringOffset + record.offset),
                         record.length};
        nameRecords_.push_back(
            {record.platformID, record.encodingID, record.languageID, record.nameID, string});
    }
    return true;
}

std::span<const uint8_t> CReleaseFont::OffsetTableBytes() const {
    return image_.first(kOffsetTableSize);
}

uint64_t CReleaseFont::LayoutEnd() const {
    // The offset one past the last record is the end of the directory, the least the layout can
    // take up. A last table at 1000 with 50 bytes ends at 1050, which is padded to 1052.
    uint64_t end = DirectoryRecordOffset(tables_.size());
    for (const ReleaseTable& table : tables_) {
        end = std::max(end, uint64_t{table.offset} + table.bytes.size());
    }
    return PaddedSize(static_cast<uint32_t>(std::min<uint64_t>(end, UINT32_MAX)));
}

// The pointer stays good until the next Read. Read and VerifyPatch subtract the start of the
// vector from it to get a directory position.
const ReleaseTable* CReleaseFont::FindTable(std::string_view tagText) const {
    auto found = std::find_if(tables_.begin(), tables_.end(),
                              [&](const ReleaseTable& table) { return table.tagText == tagText; });
    return found == tables_.end() ? nullptr : &*found;
}

// Needs a Read that answered true: the 'name' table is used without a null test, and Read refuses
// a font that has none.
std::span<const uint8_t> CReleaseFont::NameRecordBytes(const NameRecordSpan& record) const {
    const ReleaseTable* name = FindTable("name");
    return image_.subspan(name->offset + record.string.offset, record.string.length);
}

const NameRecordSpan* CReleaseFont::FindNameRecord(uint16_t platformID, uint16_t encodingID,
                                                   uint16_t languageID, uint16_t nameID) const {
    auto found =
        std::find_if(nameRecords_.begin(), nameRecords_.end(), [&](const NameRecordSpan& r) {
            return r.platformID == platformID && r.encodingID == encodingID &&
                   r.languageID == languageID && r.nameID == nameID;
        });
    return found == nameRecords_.end() ? nullptr : &*found;
}

// Ranges count from the start of the table, not of the file. Two nameID 13 records that share one
// string give the same range twice, and a table other than 'head' and 'name' gives an empty list.
std::vector<ByteRange> CReleaseFont::PerCopyRanges(std::string_view tagText) const {
    std::vector<ByteRange> ranges;
    if (tagText == "head") ranges.push_back(kCheckSumAdjustment);
    if (tagText == "name") {
        for (const NameRecordSpan& record : nameRecords_) {
            if (record.nameID == kSerialNameId) ranges.push_back(record.string);
        }
    }
    return ranges;
}

}  // namespace tovrel
