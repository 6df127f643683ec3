/*
 * Hashes a font file with its per-copy bytes replaced by zeros. FindPerCopyBytes locates those
 * bytes through the table directory and FindSerialStrings, and Merge turns them into sorted,
 * disjoint ranges. ComputeRevisedFontDigest depends on that order: it walks the file once,
 * alternating between stored bytes and zeros.
 */
#include "fontmodel/RevisedFontDigest.h"

#include <algorithm>
#include <cstring>

#include "fontmodel/ByteReader.h"
#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/SerialStrings.h"

namespace tovrel {

namespace {

// A table of the file, found through the first directory record with its tag.
struct FoundTable {
    size_t record = 0;  // where its directory record stands in the file
    uint32_t offset = 0;
    uint32_t length = 0;
};

// Absent is acceptable to the caller, while Broken refuses the whole file.
enum class TableLookup { Found, Absent, Broken };

// The tag comparison reads the image without a bounds check, so the directory of numTables records
// must already be known to fit. The first record with the tag decides: if its table lies outside
// the image the answer is Broken, even when a later record would fit.
TableLookup FindTable(std::span<const uint8_t> image, uint16_t numTables, const char* tag,
                      FoundTable* table) {
    for (size_t i = 0; i < numTables; ++i) {
        const size_t record = DirectoryRecordOffset(i);
        if (std::memcmp(image.data() + record + kRecordTagOffset, tag, 4) != 0) continue;
        CByteReader reader(image.data(), image.size(), record + kRecordTableOffsetOffset);
        FoundTable found{record, 0, 0};
        if (!reader.ReadNumber(&found.offset) || !reader.ReadNumber(&found.length) ||
            !IsRangeInside(found.offset, found.length, image.size())) {
            return TableLookup::Broken;
        }
        *table = found;
        return TableLookup::Found;
    }
    return TableLookup::Absent;
}

// Adds the nameID 13 strings of the 'name' table, as the revision writes them, and the
// table's directory checksum.
bool AddNameRanges(std::span<const uint8_t> image, const FoundTable& name,
                   std::vector<FileRange>* ranges) {
    const std::optional<std::vector<SerialString>> serials =
        FindSerialStrings(image, name.offset, name.length);
    if (!serials) return false;
    ranges->push_back({name.record + kRecordCheckSumOffset, kCheckSumSize});
    for (const SerialString& serial : *serials) ranges->push_back({serial.offset, serial.length});
    return true;
}

// Sorts `ranges` and joins those that overlap or touch; empty ranges go.
std::vector<FileRange> Merge(std::vector<FileRange> ranges) {
    // Sorting by offset lets each range be compared with the last merged one alone. {20, 4}, {10,
    // 10}, {12, 3} become {10, 14}: 12 to 15 lies within 10 to 20, and 20 to 24 touches its end.
    std::sort(ranges.begin(), ranges.end(),
              [](const FileRange& a, const FileRange& b) { return a.offset < b.offset; });
    std::vector<FileRange> merged;
    for (const FileRange& range : ranges) {
        if (range.length == 0) continue;
        if (!merged.empty() && range.offset <= merged.back().offset + merged.back().length) {
            // The larger end is kept, since a range lying wholly inside the previous one must not
            // shorten it.
            const uint64_t end =
                std::max(merged.back().offset + merged.back().length, range.offset + range.length);
            merged.back().length = end - merged.back().offset;
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

}  // namespace

std::optional<std::vector<FileRange>> FindPerCopyBytes(std::span<const uint8_t> image) {
    COpenTypeHeader header;
    // This must come first: it fills numTables, which both FindTable calls use.
    if (!header.ReadOffsetTable(image)) return std::nullopt;
    std::vector<FileRange> ranges;
    FoundTable name, head;
    const TableLookup nameLookup = FindTable(image, header.numTables, "name", &name);
    if (nameLookup == TableLookup::Broken ||
        (nameLookup == TableLookup::Found && !AddNameRanges(image, name, &ranges))) {
        return std::nullopt;
    }
    const TableLookup headLookup = FindTable(image, header.numTables, "head", &head);
    if (headLookup == TableLookup::Broken ||
        (headLookup == TableLookup::Found &&
         head.length < kHeadCheckSumAdjustmentOffset + kCheckSumSize)) {
        return std::nullopt;
    }
    if (headLookup == TableLookup::Found) {
        // Widening to 64 bits before the addition keeps a large table offset from wrapping.
        ranges.push_back({uint64_t{head.offset} + kHeadCheckSumAdjustmentOffset, kCheckSumSize});
    }
    return Merge(std::move(ranges));
}

std::optional<RevisedFontDigest> ComputeRevisedFontDigest(std::span<const uint8_t> image) {
    std::optional<std::vector<FileRange>> perCopy = FindPerCopyBytes(image);
    if (!perCopy) return std::nullopt;
    CDigest128 digest;
    uint64_t position = 0;
    for (const FileRange& range : *perCopy) {
        // For 30 bytes with ranges {10, 4} and {20, 2}, this hashes bytes 0 to 9, four zeros, 14
        // to 19, two zeros, then 22 to 29 after the loop: 30 bytes in all. An overlap would make
        // the subtraction wrap.
        digest.Update(image.subspan(position, range.offset - position));
        digest.UpdateZeros(range.length);
        position = range.offset + range.length;
    }
    digest.Update(image.subspan(position));
    return RevisedFontDigest{image.size(), digest.Finish()};
}

}  // namespace tovrel
