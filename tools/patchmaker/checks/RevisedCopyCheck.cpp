#include "tools/patchmaker/checks/RevisedCopyCheck.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "fontmodel/ByteOrder.h"
#include "fontmodel/NameRecordObject.h"
#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/RevisedFontDigest.h"

namespace tovrel {

namespace {

int Fail(std::string* reason, std::string text) {
    *reason = std::move(text);
    return 0;
}

std::string RecordText(const SNameRecordSpan& record) {
    char text[48];
    std::snprintf(text, sizeof text, "(%u, %u, 0x%X, 13)", record.platformID, record.encodingID,
                  record.languageID);
    return text;
}

// The name of the table holding file offset `offset`, for messages.
std::string WhereIs(const CReleaseFont& release, size_t offset) {
    for (const SReleaseTable& table : release.Tables()) {
        if (offset >= table.offset && offset - table.offset < table.bytes.size()) {
            return "in table '" + table.tagText + "'";
        }
    }
    return "outside every table";
}

// The copy's own string that the program writes into `record`, or null when the copy has none.
const SNameRecordSpan* SourceOf(const SNameRecordSpan& record, const CReleaseFont& copy) {
    const NameRecordKey& key =
        record.platformID == kMacintoshPlatform ? kMacSerialRecord : kWinSerialRecord;
    return copy.FindNameRecord(key.platformID, key.encodingID, key.languageID, key.nameID);
}

bool Matches(const SNameRecordSpan& record, const NameRecordKey& key) {
    return record.platformID == key.platformID && record.encodingID == key.encodingID &&
           record.languageID == key.languageID && record.nameID == key.nameID;
}

// The copy's own strings go into the records that carry them whole; every other nameID 13
// record gets one of them cut or padded to its length.
bool IsCarriedRecord(const SNameRecordSpan& record) {
    return Matches(record, kMacSerialRecord) || Matches(record, kWinSerialRecord);
}

int CheckSerialStrings(std::span<const uint8_t> revised, const CReleaseFont& newRelease,
                       const CReleaseFont& copy, std::string* reason) {
    const uint32_t nameOffset = newRelease.FindTable("name")->offset;
    for (const SNameRecordSpan& record : newRelease.NameRecords()) {
        if (record.nameID != kSerialNameId) continue;
        const SNameRecordSpan* source = SourceOf(record, copy);
        if (source == nullptr) return Fail(reason, "the copy lacks a nameID 13 record");
        std::span<const uint8_t> own = copy.NameRecordBytes(*source);
        // The program saves at most a name buffer's worth of each of the copy's strings.
        own = own.first(std::min(own.size(), kNameStringBufferSize));
        const std::span<const uint8_t> written =
            revised.subspan(nameOffset + record.string.offset, record.string.length);
        if (IsCarriedRecord(record) && own.size() < copy.NameRecordBytes(*source).size()) {
            return Fail(reason, "its nameID 13 string " + RecordText(record) +
                                    " is longer than the 255 bytes the program carries over");
        }
        if (IsCarriedRecord(record) && own.size() > written.size()) {
            return Fail(reason, "its nameID 13 string " + RecordText(record) + " is cut from " +
                                    std::to_string(own.size()) + " to " +
                                    std::to_string(written.size()) +
                                    " bytes (the new release's string is shorter)");
        }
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

int CRevisedCopyCheck::Check(std::span<const uint8_t> revised, const CReleaseFont& newRelease,
                             const CReleaseFont& copy, std::string* reason) {
    const std::span<const uint8_t> expected = newRelease.Image();
    if (revised.size() != expected.size()) {
        return Fail(reason, "the revised file is " + std::to_string(revised.size()) +
                                " bytes long; the new release is " +
                                std::to_string(expected.size()));
    }
    const std::optional<std::vector<SFileRange>> ranges = FindPerCopyBytes(expected);
    if (!ranges) return Fail(reason, "the new release's per-copy bytes cannot be found");
    std::vector<bool> perCopy(expected.size(), false);
    for (const SFileRange& range : *ranges) {
        const uint64_t end = std::min<uint64_t>(range.offset + range.length, expected.size());
        for (uint64_t i = range.offset; i < end; ++i) perCopy[i] = true;
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!perCopy[i] && revised[i] != expected[i]) {
            return Fail(reason, "the revised file differs from the new release at byte " +
                                    std::to_string(i) + " " + WhereIs(newRelease, i));
        }
    }
    if (!CheckSerialStrings(revised, newRelease, copy, reason)) return 0;
    std::vector<uint8_t> padded(revised.begin(), revised.end());
    padded.resize((padded.size() + 3) / 4 * 4, 0);
    if (CalcTableCheckSum(padded.data(), static_cast<uint32_t>(padded.size())) !=
        kWholeFileCheckSum) {
        return Fail(reason, "the revised file's checksums do not add up");
    }
    return 1;
}

}  // namespace tovrel
