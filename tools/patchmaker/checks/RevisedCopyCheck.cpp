/*
 * Compares a revised copy with the new release in layers. CheckRevisedCopy first requires equal
 * lengths, then lets DescribeDifferences compare everything outside the per-copy bytes.
 * CheckSerialStrings next holds the nameID 13 strings against those of the copy before its
 * revision, and a checksum over the whole file comes last. Each step relies on the ones before it,
 * and the first to fail writes the reason.
 */
#include "tools/patchmaker/checks/RevisedCopyCheck.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "fontmodel/ByteOrder.h"
#include "fontmodel/NameRecordObject.h"
#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/RevisedFontDigest.h"
#include "tools/patchmaker/checks/MaskedComparison.h"

namespace tovrel {

namespace {

// Sets the reason and answers 0, so that a check can fail in a single return statement.
int Fail(std::string* reason, std::string text) {
    *reason = std::move(text);
    return 0;
}

// Gives for example "(3, 1, 0x409, 13)". Even with the largest 16-bit ids the text has 26
// characters, well within the buffer.
std::string RecordText(const NameRecordSpan& record) {
    char text[48];
    std::snprintf(text, sizeof text, "(%u, %u, 0x%X, 13)", record.platformID, record.encodingID,
                  record.languageID);
    return text;
}

// The fields of 'head', by offset in the table, for naming what differs.
struct HeadField {
    size_t offset;
    size_t size;
    const char* name;
};
// The entries follow one another without gaps from 0 to 54, so a difference in those bytes falls
// in a named field.
constexpr HeadField kHeadFields[] = {
    {0, 4, "version"},           {4, 4, "fontRevision"},    {8, 4, "checkSumAdjustment"},
    {12, 4, "magicNumber"},      {16, 2, "flags"},          {18, 2, "unitsPerEm"},
    {20, 8, "created"},          {28, 8, "modified"},       {36, 8, "bounding box"},
    {44, 2, "macStyle"},         {46, 2, "lowestRecPPEM"},  {48, 2, "fontDirectionHint"},
    {50, 2, "indexToLocFormat"}, {52, 2, "glyphDataFormat"}};
constexpr size_t kHeadModifiedOffset = 28;

// What differs, for messages: each table with a difference in file order, 'head' with its
// fields, and bytes outside every table; and, when 'head' modified differs, its usual cause.
// Empty when nothing does.
std::string DescribeDifferences(const CReleaseFont& release, std::span<const uint8_t> revised,
                                const std::vector<FileRange>& perCopy) {
    // Bytes inside the perCopy ranges do not count as differences here; CheckSerialStrings and the
    // final checksum deal with them.
    const CMaskedComparison comparison(revised, release.Image(), perCopy);
    std::string text;
    bool modified = false;
    // The directory's checksums follow from the tables: it is named only when no table differs.
    const size_t directoryEnd =
        std::min(release.Image().size(), size_t{12} + 16 * release.Tables().size());
    // Collects all that is accounted for elsewhere: per-copy bytes, the directory and each table.
    // What a comparison masked with these still finds lies outside every table.
    std::vector<FileRange> notOutside = perCopy;
    notOutside.push_back({0, directoryEnd});
    for (const ReleaseTable& table : release.Tables()) {
        // Added before the test below, so that tables without a difference are masked as well.
        notOutside.push_back({table.offset, table.bytes.size()});
        if (!comparison.Differs(table.offset, table.bytes.size())) continue;
        text += (text.empty() ? "'" : ", '") + table.tagText + "'";
        if (table.tagText != "head") continue;
        std::string fields;
        for (const HeadField& field : kHeadFields) {
            // A field that would run past the end of a short 'head' is passed over.
            if (field.offset + field.size > table.bytes.size() ||
                !comparison.Differs(table.offset + field.offset, field.size)) {
                continue;
            }
            fields += (fields.empty() ? "" : ", ") + std::string(field.name);
            modified = modified || field.offset == kHeadModifiedOffset;
        }
        // With fontRevision and modified changed, the text reads "'head' (fontRevision,
        // modified)". A difference that no listed field covers leaves the table name alone.
        if (!fields.empty()) text += " (" + fields + ")";
    }
    if (text.empty() && comparison.Differs(0, directoryEnd)) text = "the table directory";
    if (CMaskedComparison(revised, release.Image(), std::move(notOutside))
            .Differs(0, release.Image().size())) {
        text += std::string(text.empty() ? "" : ", ") + "bytes outside every table";
    }
    if (modified) {
        text +=
            "; a font saved again gets a new modified date: the new release is not the one "
            "the patch was made from, so make the patch again from the release you ship";
    }
    return text;
}

// The copy's own string that the program writes into `record`, or null when the copy has none.
const NameRecordSpan* SourceOf(const NameRecordSpan& record, const CReleaseFont& copy) {
    // The platform alone decides: a Macintosh record in any language takes the Macintosh string,
    // and a record of any other platform takes the Windows one.
    const NameRecordKey& key =
        record.platformID == kMacintoshPlatform ? kMacSerialRecord : kWinSerialRecord;
    return copy.FindNameRecord(key.platformID, key.encodingID, key.languageID, key.nameID);
}

bool Matches(const NameRecordSpan& record, const NameRecordKey& key) {
    return record.platformID == key.platformID && record.encodingID == key.encodingID &&
           record.languageID == key.languageID && record.nameID == key.nameID;
}

// The copy's own strings go into the records that carry them whole; every other nameID 13
// record gets one of them cut or padded to its length.
bool IsCarriedRecord(const NameRecordSpan& record) {
    return Matches(record, kMacSerialRecord) || Matches(record, kWinSerialRecord);
}

int CheckSerialStrings(std::span<const uint8_t> revised, const CReleaseFont& newRelease,
                       const CReleaseFont& copy, std::string* reason) {
    // String offsets count from the start of 'name'. The new release's layout is applied to the
    // revised bytes too, which holds because CheckRevisedCopy has already compared lengths and the
    // bytes outside the per-copy ranges.
    const uint32_t nameOffset = newRelease.FindTable("name")->offset;
    for (const NameRecordSpan& record : newRelease.NameRecords()) {
        if (record.nameID != kSerialNameId) continue;
        const NameRecordSpan* source = SourceOf(record, copy);
        // Reached just for a record that the new release has, so a copy without a Macintosh string
        // passes if the new release has no Macintosh nameID 13 record.
        if (source == nullptr) return Fail(reason, "the copy lacks a nameID 13 record");
        std::span<const uint8_t> own = copy.NameRecordBytes(*source);
        // The program saves at most a name buffer's worth of each of the copy's strings.
        own = own.first(std::min(own.size(), kNameStringBufferSize));
        const std::span<const uint8_t> written =
            revised.subspan(nameOffset + record.string.offset, record.string.length);
        // `own` is already clipped to the buffer, so being shorter than the full string means that
        // the program would lose its end. This comes before the next test, which would otherwise
        // report the clipped length.
        if (IsCarriedRecord(record) && own.size() < copy.NameRecordBytes(*source).size()) {
            return Fail(reason, "its nameID 13 string " + RecordText(record) +
                                    " is longer than the 255 bytes the program carries over");
        }
        // A carried record may be padded but not cut: 20 bytes fit a 24-byte string, 30 bytes
        // fail. The other records may be cut.
        if (IsCarriedRecord(record) && own.size() > written.size()) {
            return Fail(reason, "its nameID 13 string " + RecordText(record) + " is cut from " +
                                    std::to_string(own.size()) + " to " +
                                    std::to_string(written.size()) +
                                    " bytes (the new release's string is shorter)");
        }
        // With 20 own bytes and 24 written, the first 20 must agree and the last 4 must be zero.
        // With 30 and 24 in a record that may be cut, 24 are compared and no padding is left.
        const size_t kept = std::min(own.size(), written.size());
        const bool same =
            std::equal(own.begin(), own.begin() + static_cast<long>(kept), written.begin()) &&
            std::all_of(written.begin() + static_cast<long>(kept), written.end(),
                        [](uint8_t b) { return b == 0; });
        if (!same) {
            return Fail(reason, "its nameID 13 string " + RecordText(record) +
                                    " is not the copy's own after the revision");
        }
    }
    return 1;
}

}  // namespace

int CheckRevisedCopy(std::span<const uint8_t> revised, const CReleaseFont& newRelease,
                     const CReleaseFont& copy, std::string* reason) {
    const std::span<const uint8_t> expected = newRelease.Image();
    // Must come first, because the later steps use offsets taken from the new release to index the
    // revised bytes.
    if (revised.size() != expected.size()) {
        return Fail(reason, "the revised file is " + std::to_string(revised.size()) +
                                " bytes long; the new release is " +
                                std::to_string(expected.size()));
    }
    // The ranges are found in the new release, not in the revised file, so a wrong revision cannot
    // widen what is left out of the comparison.
    const std::optional<std::vector<FileRange>> ranges = FindPerCopyBytes(expected);
    if (!ranges) return Fail(reason, "the new release's per-copy bytes cannot be found");
    const std::string differences = DescribeDifferences(newRelease, revised, *ranges);
    if (!differences.empty()) {
        return Fail(reason, "the revised file differs from the new release in " + differences);
    }
    if (!CheckSerialStrings(revised, newRelease, copy, reason)) return 0;
    // Covers the per-copy checksums, which the masked comparison leaves out and the string check
    // does not read.
    if (CalcZeroPaddedCheckSum(revised) != kWholeFileCheckSum) {
        return Fail(reason, "the revised file's checksums do not add up");
    }
    return 1;
}

}  // namespace tovrel
