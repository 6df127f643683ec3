/*
 * Reads one name record in two checked steps, first its fixed fields and then the place of its
 * string, and assembles the result in a local object that replaces this one only at the end.
 */
#include "fontmodel/NameRecordObject.h"

#include <algorithm>

#include "fontmodel/NameRecordReader.h"

namespace tovrel {

int CNameRecordObject::ReadRecord(std::span<const uint8_t> table, size_t recordOffset,
                                  uint16_t stringOffset) {
    const std::optional<NameRecordFields> fields = ReadNameRecordFields(table, recordOffset);
    if (!fields) return 0;
    const std::optional<size_t> stringStart = NameRecordStringStart(table, stringOffset, *fields);
    if (!stringStart) return 0;
    CNameRecordObject read;
    read.kind = kKindNameRecord;
    read.platformID = fields->platformID;
    read.encodingID = fields->encodingID;
    read.languageID = fields->languageID;
    read.nameID = fields->nameID;
    read.length = fields->length;
    read.offset = fields->offset;
    // The whole stored length was checked above, so a shorter copy stays inside the table: a
    // 300-byte string leaves 260 bytes here while length still says 300.
    std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(*stringStart),
                std::min<size_t>(read.length, kRawStringSize), read.rawString.begin());
    *this = read;
    return 1;
}

}  // namespace tovrel
