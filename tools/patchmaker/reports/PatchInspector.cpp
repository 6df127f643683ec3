/*
 * Describes a patch as far as it can be read. InspectPatch takes the font name and base revision
 * from the header, then has CMakeSabunData load the whole patch; a loaded patch is summarised
 * record by record. For a refused one it words the fault and tests whether a wrong newFileLength
 * is the only thing amiss, by loading a copy with that field replaced. The header fields stay
 * filled in either case, so a refused patch can still be named.
 */
#include "tools/patchmaker/reports/PatchInspector.h"

#include <algorithm>
#include <optional>

#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"
#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/OpenTypeHeader.h"
#include "package/MakeSabunData.h"

namespace tovrel {

namespace {

// The end of the revised layout the records of `patch` describe, rounded up to 4, read straight
// from the record table; nothing when the header or the records do not lie inside the patch.
std::optional<uint64_t> LayoutEndOfRecords(std::span<const uint8_t> patch) {
    CByteReader reader(patch.data(), patch.size(), kPatchTableCountOffset);
    uint8_t tableCount = 0;
    if (!reader.ReadNumber(&tableCount)) return std::nullopt;
    // The place where one more directory record would start, so the layout never ends before its
    // own directory, even with no tables.
    uint64_t end = DirectoryRecordOffset(tableCount);
    for (size_t i = 0; i < tableCount; ++i) {
        uint32_t newLength = 0, newOffset = 0;
        // newOffset is read straight after newLength, so the two fields must stay next to each
        // other in the record.
        if (!reader.Seek(PatchRecordOffset(i) + kPatchRecordNewLengthOffset) ||
            !reader.ReadNumber(&newLength) || !reader.ReadNumber(&newOffset)) {
            return std::nullopt;
        }
        // Added in 64 bits: offset 0xFFFFFFFF with length 2 gives 0x100000001, where 32 bits would
        // wrap to 1.
        end = std::max(end, uint64_t{newOffset} + newLength);
    }
    // Rounds up to a multiple of 4: 1001 becomes 1004, and 1004 stays.
    return (end + 3) & ~uint64_t{3};
}

// For a patch the reader refuses: the length its tables end at, when a newFileLength of that
// length would be its only fault.
std::optional<uint32_t> LengthAsOnlyFault(std::span<const uint8_t> patch) {
    const std::optional<uint64_t> end = LayoutEndOfRecords(patch);
    // An end beyond 32 bits cannot be stored in the field, so no length could mend the patch.
    if (!end || *end > UINT32_MAX) return std::nullopt;
    // The field is changed in a copy; the caller's bytes are read-only.
    std::vector<uint8_t> mended(patch.begin(), patch.end());
    const uint32_t length = static_cast<uint32_t>(*end);
    // The field is stored in the reverse of memory byte order, so the number's bytes are turned
    // round as they are written.
    ReverseBytes(mended.data() + kPatchNewFileLengthOffset, &length, sizeof(length));
    CMakeSabunData data;
    // The full load is the proof: if it still fails with the computed length, the patch has some
    // other fault and no length is offered.
    if (!data.LoadPatchBytes(mended)) return std::nullopt;
    return length;
}

// An array filled to its end without a zero is taken whole.
std::string TextUpToZero(std::span<const char> bytes) {
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0'));
}

// The tag of table record `index` of `patch`, quoted, for messages.
std::string RecordName(std::span<const uint8_t> patch, int index) {
    // The record must lie wholly inside the patch, because the tag is copied without a bounds
    // check; the RecordsCut message therefore does not call this.
    const size_t at = PatchRecordOffset(static_cast<size_t>(index));
    std::string tag(patch.begin() + static_cast<ptrdiff_t>(at),
                    patch.begin() + static_cast<ptrdiff_t>(at + 4));
    // Bytes outside printable ASCII become '?', so a damaged tag cannot upset the message.
    for (char& c : tag) c = c >= 0x20 && c < 0x7F ? c : '?';
    // Records count from 0 in the code and from 1 in messages: index 0 reads "(record 1)".
    return "table '" + tag + "' (record " + std::to_string(index + 1) + ")";
}

// Why the patch reader refuses `patch`, by the first check it fails.
std::string DescribeRefusal(std::span<const uint8_t> patch, const PatchFault& fault) {
    const std::string size = std::to_string(patch.size()) + " bytes";
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a fault kind is added; the return after the switch covers values outside the
    // enumeration.
    switch (fault.fault) {
        case PatchFaultKind::None:
            return "";
        case PatchFaultKind::Empty:
            return "it is empty or larger than 4 GiB";
        case PatchFaultKind::HeaderCut:
            return "its header is cut short: it has " + size + ", the header " +
                   std::to_string(kPatchHeaderSize) + ": the file is incomplete";
        case PatchFaultKind::RecordsCut:
            return "its table records run past its end (" + size + "): the file is incomplete";
        case PatchFaultKind::BlockOffsetPastEnd:
            return "the difference block of " + RecordName(patch, fault.record) +
                   " starts at or past its end (" + size + "): the file is incomplete";
        case PatchFaultKind::BlockCut:
            return "the difference block of " + RecordName(patch, fault.record) +
                   " runs past its end (" + size + "): the file is incomplete";
        case PatchFaultKind::ChunkOutsideTable:
            return "a chunk of " + RecordName(patch, fault.record) +
                   " writes outside the revised table's length";
        case PatchFaultKind::IndexWithoutRecord:
            return "a position of the revised table directory has no table record";
        case PatchFaultKind::TableOutsideFile:
            return RecordName(patch, fault.record) +
                   " lies outside the revised file its newFileLength declares";
        case PatchFaultKind::FileLengthNotLayout:
            return "its newFileLength is not where its last table ends (rounded up to 4)";
        case PatchFaultKind::FileTooLarge:
            return "its revised font would be larger than any font file the program reads (" +
                   std::to_string(kLargestFontFile) + " bytes)";
    }
    return "";
}

// See PatchSummary::nameCopiedUpTo.
std::optional<uint64_t> NameCopiedUpTo(const CMakeSabunData& patch) {
    constexpr uint64_t kNameHeaderSize = 6;  // format, count, stringOffset
    uint64_t end = 0;
    for (const auto& record : patch.records) {
        if (std::string_view(record->tag.data()) != "name") continue;
        for (const COldTagObject& chunk : record->copyChunks) {
            // The furthest source byte any copy reaches, whatever the order of the chunks; the sum
            // is made in 64 bits so that it cannot wrap.
            end = std::max(end, uint64_t{chunk.srcOffset} + chunk.length);
        }
    }
    // Copies that stay within the six header bytes do not count: an end of 6 gives nothing, an end
    // of 7 gives 7.
    return end > kNameHeaderSize ? std::optional(end) : std::nullopt;
}

TableSummary SummariseRecord(const CSabunTagObject& record) {
    TableSummary table;
    table.tag = TextUpToZero(record.tag);
    table.dirIndex = record.record.dirIndex;
    table.orderIndex = record.record.orderIndex;
    table.diffOffset = record.record.diffOffset;
    table.newLength = record.record.newLength;
    table.newOffset = record.record.newOffset;
    table.copyChunks = record.copyChunks.size();
    table.insertChunks = record.insertChunks.size();
    // Only inserted chunks count here, as copied ones take their bytes from the old release.
    for (const CNewTagObject& chunk : record.insertChunks) table.literalBytes += chunk.length;
    return table;
}

}  // namespace

PatchSummary InspectPatch(std::span<const uint8_t> patch) {
    PatchSummary summary;
    summary.patchSize = patch.size();
    std::array<char, kPatchFontNameSize> fontName{};
    // When even the header does not read, the summary holds little more than the size, and
    // headerRead stays false.
    if (!CMakeSabunData::ReadPatchHeader(patch, fontName, &summary.baseRevision)) return summary;
    summary.headerRead = true;
    summary.fontName = TextUpToZero(fontName);
    CMakeSabunData data;
    PatchFault fault;
    if (!data.LoadPatchBytes(patch, &fault)) {
        summary.refusal = DescribeRefusal(patch, fault);
        summary.layoutEnd = LengthAsOnlyFault(patch);
        // The declared length is reported only together with the computed one, so that the two can
        // be compared; for other refusals newFileLength is left unset.
        if (summary.layoutEnd) {
            ReverseBytes(&summary.newFileLength, patch.data() + kPatchNewFileLengthOffset,
                         sizeof(summary.newFileLength));
        }
        return summary;
    }
    // From here on the values come from the loaded patch, not from its raw bytes.
    summary.loads = true;
    summary.newFileLength = data.newFileLength;
    summary.tableCount = data.tableCount;
    summary.dateStamp = data.dateStamp;
    for (const auto& record : data.records) summary.tables.push_back(SummariseRecord(*record));
    summary.nameCopiedUpTo = NameCopiedUpTo(data);
    return summary;
}

}  // namespace tovrel
