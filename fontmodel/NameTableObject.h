#pragma once
// The parsed content of a 'name' table (format 0).

#include <cstdint>
#include <span>
#include <vector>

#include "fontmodel/NameRecordObject.h"
#include "fontmodel/TagObject.h"

namespace tovrel {

class CNameTableObject : public CTagObject {
  public:
    // Reads the table header and every name record from `table` (the table's bytes) and sets
    // `kind` to 70. Answers 0, leaving the object as it was, when the header, a record or a
    // record's string does not lie inside the table: such a font matches nothing.
    [[nodiscard]] int ReadTable(std::span<const uint8_t> table);

    // The CTagObject fields this class inherits are not used.
    uint16_t format = 0;                     // offset 0
    uint16_t count = 0;                      // offset 2: number of name records, at 6 + 12 × i
    uint16_t stringOffset = 0;               // offset 4: start of the string storage in the table
    std::vector<CNameRecordObject> records;  // in table order
};

}  // namespace tovrel
