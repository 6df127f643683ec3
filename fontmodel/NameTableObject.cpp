/*
 * Parses a whole 'name' table into a local vector and moves it into the object only after the last
 * record has been read.
 */
#include "fontmodel/NameTableObject.h"

#include <utility>

#include "fontmodel/NameRecordReader.h"

namespace tovrel {

int CNameTableObject::ReadTable(std::span<const uint8_t> table) {
    const std::optional<NameTableHeader> header = ReadNameTableHeader(table);
    if (!header) return 0;
    // The header reader has already limited count to the records that fit in the table.
    std::vector<CNameRecordObject> readRecords(header->count);
    for (size_t i = 0; i < header->count; ++i) {
        if (!readRecords[i].ReadRecord(table, NameRecordOffset(i), header->stringOffset)) return 0;
    }
    kind = kKindNameTableContent;
    format = header->format;
    count = header->count;
    stringOffset = header->stringOffset;
    records = std::move(readRecords);
    return 1;
}

}  // namespace tovrel
