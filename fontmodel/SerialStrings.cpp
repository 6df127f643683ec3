/*
 * Walks the 'name' records in order, keeps those with nameID 13 and converts their string
 * positions from table-relative to file-relative. One unreadable record voids the whole result.
 */
#include "fontmodel/SerialStrings.h"

#include "fontmodel/NameRecordReader.h"
#include "fontmodel/OpenTypeFormat.h"

namespace tovrel {

std::optional<std::vector<SerialString>> FindSerialStrings(std::span<const uint8_t> image,
                                                           uint32_t tableOffset,
                                                           uint32_t tableLength) {
    const std::span<const uint8_t> table = image.subspan(tableOffset, tableLength);
    const std::optional<NameTableHeader> header = ReadNameTableHeader(table);
    if (!header || header->stringOffset < NameRecordOffset(header->count)) return std::nullopt;
    std::vector<SerialString> serials;
    for (size_t k = 0; k < header->count; ++k) {
        const std::optional<NameRecordFields> record =
            ReadNameRecordFields(table, NameRecordOffset(k));
        if (!record) return std::nullopt;
        // Strings of other records are not located, so their placement cannot cause a refusal.
        if (record->nameID != kSerialNameId) continue;
        const std::optional<size_t> start =
            NameRecordStringStart(table, header->stringOffset, *record);
        if (!start) return std::nullopt;
        // A string 40 bytes into a table at 1000 is stored with offset 1040.
        serials.push_back(
            {record->platformID == kMacintoshPlatform, tableOffset + *start, record->length});
    }
    return serials;
}

}  // namespace tovrel
