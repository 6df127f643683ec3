/*
 * Computes a file's word sum without touching the table bodies: the directory's own words are
 * summed directly, then the checksum stored in each record is added. The same loop validates and
 * collects the table ranges, and a pass over them in sorted order refuses overlaps, whose shared
 * words would be counted twice.
 */
#include "fontmodel/DirectorySum.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"
#include "fontmodel/OpenTypeFormat.h"

namespace tovrel {

std::optional<uint32_t> SumFileFromDirectory(std::span<const uint8_t> image, uint32_t length,
                                             uint16_t numTables) {
    const size_t directoryEnd = DirectoryRecordOffset(numTables);  // a whole number of words
    if (directoryEnd > length || directoryEnd > image.size()) return std::nullopt;
    uint32_t sum = CalcTableCheckSum(image.data(), static_cast<uint32_t>(directoryEnd));
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    for (size_t i = 0; i < numTables; ++i) {
        CByteReader reader(image.data(), directoryEnd,
                           DirectoryRecordOffset(i) + kRecordCheckSumOffset);
        uint32_t checkSum = 0, offset = 0, tableLength = 0;
        // Checksum, offset and length lie side by side in a record, so one reader takes them in
        // turn.
        if (!reader.ReadNumber(&checkSum) || !reader.ReadNumber(&offset) ||
            !reader.ReadNumber(&tableLength) || offset % 4 != 0 || offset < directoryEnd ||
            !IsRangeInside(offset, tableLength, length)) {
            return std::nullopt;
        }
        ranges.emplace_back(offset, uint64_t{offset} + tableLength);
        sum += checkSum;
    }
    // Tables that start on words and do not overlap share no word: each one's padding ends
    // before the next begins.
    std::sort(ranges.begin(), ranges.end());
    // With two records the directory ends at 44: tables at 44 to 50 and 52 to 60 pass, while 44 to
    // 50 and 48 to 60 are refused.
    for (size_t i = 1; i < ranges.size(); ++i) {
        if (ranges[i].first < ranges[i - 1].second) return std::nullopt;
    }
    return sum;
}

}  // namespace tovrel
