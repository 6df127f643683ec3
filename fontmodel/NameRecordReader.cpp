/*
 * Decodes the pieces of a 'name' table without keeping any state between calls. The header comes
 * first, because it supplies the record count and the stringOffset that locating a string needs.
 */
#include "fontmodel/NameRecordReader.h"

#include "fontmodel/ByteReader.h"

namespace tovrel {

std::optional<NameTableHeader> ReadNameTableHeader(std::span<const uint8_t> table) {
    CByteReader reader(table.data(), table.size());
    NameTableHeader header;
    // Divides the bytes left after the header by the record size: 30 bytes hold two whole records,
    // so a count of 3 is refused.
    if (!reader.ReadNumber(&header.format) || !reader.ReadNumber(&header.count) ||
        !reader.ReadNumber(&header.stringOffset) ||
        reader.Remaining() / kNameRecordSize < header.count) {
        return std::nullopt;
    }
    return header;
}

std::optional<NameRecordFields> ReadNameRecordFields(std::span<const uint8_t> table,
                                                     size_t recordOffset) {
    CByteReader reader(table.data(), table.size());
    NameRecordFields record;
    // Seeking exactly to the table's end succeeds, but the first read there then fails.
    if (!reader.Seek(recordOffset) || !reader.ReadNumber(&record.platformID) ||
        !reader.ReadNumber(&record.encodingID) || !reader.ReadNumber(&record.languageID) ||
        !reader.ReadNumber(&record.nameID) || !reader.ReadNumber(&record.length) ||
        !reader.ReadNumber(&record.offset)) {
        return std::nullopt;
    }
    return record;
}

std::optional<size_t> NameRecordStringStart(std::span<const uint8_t> table, uint16_t stringOffset,
                                            const NameRecordFields& record) {
    // The sum can exceed 16 bits, as 65535 + 10 does, so it is kept as size_t.
    const size_t start = size_t{stringOffset} + record.offset;
    if (!IsRangeInside(start, record.length, table.size())) return std::nullopt;
    return start;
}

}  // namespace tovrel
