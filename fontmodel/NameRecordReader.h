#pragma once
// The one reader of a 'name' table's header and records, shared by the font model, the
// revision engine and the patch maker. It reads the fields as stored; where a record's string
// may lie is each caller's rule, checked with NameRecordString.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "fontmodel/OpenTypeFormat.h"

namespace tovrel {

// The header at the start of a 'name' table, host order.
struct NameTableHeader {
    uint16_t format = 0;        // offset 0
    uint16_t count = 0;         // offset 2: number of name records, at NameRecordOffset(i)
    uint16_t stringOffset = 0;  // offset 4: start of the string storage in the table
};

// One 12-byte name record, host order; the comment gives the offset in the record.
struct NameRecordFields {
    uint16_t platformID = 0;  // 0
    uint16_t encodingID = 0;  // 2
    uint16_t languageID = 0;  // 4
    uint16_t nameID = 0;      // 6
    uint16_t length = 0;      // 8: bytes of the string
    uint16_t offset = 0;      // 10: from the start of the string storage
};

// Reads the header of the 'name' table `table`. Nothing when the header, or the `count`
// records it announces, do not lie inside the table.
std::optional<NameTableHeader> ReadNameTableHeader(std::span<const uint8_t> table);

// Reads the record at `recordOffset` of `table`; nothing when it does not lie inside.
std::optional<NameRecordFields> ReadNameRecordFields(std::span<const uint8_t> table,
                                                     size_t recordOffset);

// Where the string of `record` starts in `table`: `stringOffset` + the record's offset; nothing
// when its `length` bytes do not lie inside the table.
std::optional<size_t> NameRecordStringStart(std::span<const uint8_t> table, uint16_t stringOffset,
                                            const NameRecordFields& record);

}  // namespace tovrel
