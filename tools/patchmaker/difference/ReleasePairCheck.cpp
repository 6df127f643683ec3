/*
 * Decides whether two releases, each already read with success, can be joined by a patch.
 * CheckReleasePair tries the refusals first: the tables and layout, then the name and revision
 * that tell installed copies apart, then the nameID 13 records to be carried over. The first that
 * fails fills the refusal and ends the check. Only a pair that passes them all collects warnings,
 * which concern nameID 13 strings that would be cut or lost.
 */
#include "tools/patchmaker/difference/ReleasePairCheck.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "fontmodel/NameRecordObject.h"
#include "fontmodel/OpenTypeFormat.h"
#include "package/PatchFormat.h"

namespace tovrel {

namespace {

// The two nameID 13 records the program saves from each installed copy.
struct CarriedRecord {
    NameRecordKey key;
    const char* description;
};
// CheckCarriedRecords looks for both in the old release with all four IDs equal, so a nameID 13
// record in another language does not stand in for one of these.
constexpr CarriedRecord kCarriedRecords[] = {
    {kMacSerialRecord, "Macintosh English nameID 13 record (1, 0, 0, 13)"},
    {kWinSerialRecord, "Windows English nameID 13 record (3, 1, 0x409, 13)"},
};

// The name ID is printed as a fixed 13, so pass only nameID 13 records. The longest text, "(65535,
// 65535, 0xFFFF, 13)", has 26 characters and fits the buffer.
std::string RecordIds(const NameRecordSpan& record) {
    char text[48];
    std::snprintf(text, sizeof(text), "(%u, %u, 0x%X, 13)", record.platformID, record.encodingID,
                  record.languageID);
    return text;
}

// Works in one direction: it lists the tags of `from` that `against` lacks, so CheckTables calls
// it both ways round. Each tag gets a leading space, ready to follow a message that ends in a
// colon; a lone extra 'CFF ' table gives " 'CFF '".
std::string TableListDifference(const CReleaseFont& from, const CReleaseFont& against) {
    std::string missing;
    for (const ReleaseTable& table : from.Tables()) {
        if (against.FindTable(table.tagText) == nullptr) missing += " '" + table.tagText + "'";
    }
    return missing;
}

// Answers null when the tables fit together, otherwise the fixed part of the message. Any variable
// part goes into *detail, which the caller appends.
const char* CheckTables(const CReleaseFont& oldRelease, const CReleaseFont& newRelease,
                        std::string* detail) {
    // Has to come before the surplus is counted, because LayoutEnd clamps at UINT32_MAX and could
    // fall short of the real end in a larger file.
    if (newRelease.Image().size() > std::numeric_limits<uint32_t>::max()) {
        return "is larger than 4 GiB";
    }
    // If the last table ends at 1050, LayoutEnd is 1052: a file of 1060 bytes is refused for 8
    // surplus bytes. A file of 1050 bytes passes, as it lacks nothing but the final padding.
    if (newRelease.Image().size() > newRelease.LayoutEnd()) {
        *detail = " " + std::to_string(newRelease.Image().size() - newRelease.LayoutEnd()) +
                  " bytes, which revised copies would not get";
        return "has bytes after its last table and its padding:";
    }
    // The offset table includes numTables, so releases with different table counts are already
    // refused here.
    if (!std::ranges::equal(oldRelease.OffsetTableBytes(), newRelease.OffsetTableBytes())) {
        return "its offset table differs from the old release's (the program keeps the "
               "installed font's offset table, so both releases need the same one)";
    }
    if (std::string added = TableListDifference(newRelease, oldRelease); !added.empty()) {
        *detail = added;
        return "has tables the old release lacks:";
    }
    if (std::string dropped = TableListDifference(oldRelease, newRelease); !dropped.empty()) {
        *detail = dropped;
        return "lacks tables of the old release:";
    }
    return nullptr;
}

bool Refuse(MakerMessage* refusal, ReleaseRole release, std::string text) {
    *refusal = {release, std::move(text)};
    return false;
}

// Why the fifth name record gives the program no string to identify installed copies by, and
// what makes it give one: the program reads that record's string up to its first zero byte.
std::string NoFifthRecordStringText(const CReleaseFont& release) {
    constexpr const char* kWhatToAdd =
        "; add the Macintosh records (1, 0, 0) of name IDs 0 to 4, so that the Macintosh full "
        "name, a byte string, is the fifth record as in the usual record order";
    const std::vector<NameRecordSpan>& records = release.NameRecords();
    // Comes first because records[4] below exists only from five records up.
    if (records.size() < 5) {
        return "its 'name' table has " + std::to_string(records.size()) +
               " records; the program identifies installed copies by the string of the fifth" +
               kWhatToAdd;
    }
    const NameRecordSpan& fifth = records[4];
    char ids[48];
    std::snprintf(ids, sizeof ids, "(%u, %u, 0x%X, %u)", fifth.platformID, fifth.encodingID,
                  fifth.languageID, fifth.nameID);
    const std::span<const uint8_t> bytes = release.NameRecordBytes(fifth);
    if (bytes.empty()) {
        return std::string("its fifth name record ") + ids +
               " has an empty string, and the program identifies installed copies by it" +
               kWhatToAdd;
    }
    // With a non-zero first byte the string did not end at once, so a leading zero is not the
    // cause, and the advice to add Macintosh records is left off.
    if (bytes[0] != 0) {
        return std::string("its fifth name record ") + ids +
               " has no string the program can use to identify installed copies";
    }
    // Name strings in UTF-16 are big-endian, so a Latin letter begins with a zero byte: 'A' is 00
    // 41, and reading stops before the first character.
    return std::string("its fifth name record ") + ids +
           " holds a UTF-16 string, whose first byte is zero, and the program identifies "
           "installed copies by the bytes of that string up to the first zero: it would find "
           "none" +
           kWhatToAdd;
}

bool CheckIdentity(const CReleaseFont& oldRelease, const CReleaseFont& newRelease,
                   MakerMessage* refusal) {
    const std::string& name = oldRelease.FifthRecordString();
    if (name.empty()) return Refuse(refusal, ReleaseRole::Old, NoFifthRecordStringText(oldRelease));
    // A name of exactly kPatchFontNameSize bytes passes and fills the header field with no NUL
    // after it. A longer one must be refused here, since MakeHeader would cut it without a word.
    if (name.size() > kPatchFontNameSize) {
        return Refuse(refusal, ReleaseRole::Old,
                      "its fifth name record is " + std::to_string(name.size()) +
                          " bytes long; a patch holds at most 32");
    }
    // Both values must match for a refusal: a change in either one is enough to tell a revised
    // copy from the old release.
    if (newRelease.FontRevision() == oldRelease.FontRevision() &&
        newRelease.FifthRecordString() == name) {
        return Refuse(refusal, ReleaseRole::New,
                      "has the same fontRevision and fifth name record as the old release, so "
                      "revised copies would be taken for the old release and revised again");
    }
    return true;
}

// Only the old release is held to this. A new release without nameID 13 records is still accepted,
// with a warning from WarnOfMissingSerialRecords.
bool CheckCarriedRecords(const CReleaseFont& oldRelease, MakerMessage* refusal) {
    for (const CarriedRecord& carried : kCarriedRecords) {
        if (oldRelease.FindNameRecord(carried.key.platformID, carried.key.encodingID,
                                      carried.key.languageID, carried.key.nameID) == nullptr) {
            return Refuse(refusal, ReleaseRole::Old,
                          std::string("lacks the ") + carried.description +
                              " that the program carries over from each copy");
        }
    }
    return true;
}

// A nameID 13 record of the new release shorter than its counterpart in the old release cuts
// the string the program carries over from every copy.
void WarnOfShorterSerialRecords(const CReleaseFont& oldRelease, const CReleaseFont& newRelease,
                                std::vector<MakerMessage>* warnings) {
    for (const NameRecordSpan& record : newRelease.NameRecords()) {
        if (record.nameID != kSerialNameId) continue;
        const NameRecordSpan* old = oldRelease.FindNameRecord(record.platformID, record.encodingID,
                                                              record.languageID, kSerialNameId);
        // A record with no counterpart in the old release has nothing to be compared with and is
        // passed over. Lengths are in bytes: a UTF-16 string going from 24 bytes to 20 loses two
        // characters.
        if (old == nullptr || record.string.length >= old->string.length) continue;
        warnings->push_back(
            {ReleaseRole::New, "nameID 13 record " + RecordIds(record) + " is " +
                                   std::to_string(record.string.length) + " bytes long, " +
                                   std::to_string(old->string.length) +
                                   " in the old release: every copy's string will be cut to fit"});
    }
}

// The program carries at most 255 bytes of each copy's nameID 13 string, and writes at most that
// many into each nameID 13 record of the new release.
void WarnOfLongSerialRecords(const CReleaseFont& release, ReleaseRole role,
                             std::vector<MakerMessage>* warnings) {
    for (const NameRecordSpan& record : release.NameRecords()) {
        if (record.nameID != kSerialNameId || record.string.length <= kNameStringBufferSize)
            continue;
        warnings->push_back({role, "nameID 13 record " + RecordIds(record) + " is " +
                                       std::to_string(record.string.length) +
                                       " bytes long: the program carries at most 255 bytes of "
                                       "each copy's string, the rest is cut"});
    }
}

void WarnOfMissingSerialRecords(const CReleaseFont& newRelease,
                                std::vector<MakerMessage>* warnings) {
    const auto& records = newRelease.NameRecords();
    // Warns once for the whole table, and only when no platform or language has a nameID 13
    // record; a single one is enough to keep this quiet.
    if (std::none_of(records.begin(), records.end(),
                     [](const NameRecordSpan& record) { return record.nameID == kSerialNameId; })) {
        warnings->push_back({ReleaseRole::New,
                             "has no nameID 13 records: every copy's own nameID 13 strings will "
                             "be lost"});
    }
}

}  // namespace

bool CheckReleasePair(const CReleaseFont& oldRelease, const CReleaseFont& newRelease,
                      MakerMessage* refusal, std::vector<MakerMessage>* warnings) {
    std::string detail;
    if (const char* problem = CheckTables(oldRelease, newRelease, &detail)) {
        // The role is fixed because each message of CheckTables speaks of the new release.
        // `detail` is still empty when the message is complete in itself.
        return Refuse(refusal, ReleaseRole::New, problem + detail);
    }
    if (!CheckIdentity(oldRelease, newRelease, refusal) ||
        !CheckCarriedRecords(oldRelease, refusal)) {
        return false;
    }
    WarnOfShorterSerialRecords(oldRelease, newRelease, warnings);
    // Run on both releases, so a record too long in each of them gives two warnings, told apart by
    // their role.
    WarnOfLongSerialRecords(oldRelease, ReleaseRole::Old, warnings);
    WarnOfLongSerialRecords(newRelease, ReleaseRole::New, warnings);
    WarnOfMissingSerialRecords(newRelease, warnings);
    return true;
}

}  // namespace tovrel
