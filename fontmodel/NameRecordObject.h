#pragma once
// One record of a 'name' table, with a copy of its string.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/OpenTypeObject.h"

namespace tovrel {

// Bytes of a record's string that a CNameRecordObject keeps.
inline constexpr size_t kRawStringSize = 260;
// Size of the buffers that receive a record's string (the identifying string and the two
// nameID 13 strings).
inline constexpr size_t kNameStringBufferSize = 255;

class CNameRecordObject : public COpenTypeObject {
  public:
    // Reads the 12-byte record at `recordOffset` of `table` (the whole 'name' table) and copies
    // its string from `stringOffset` + the record's offset into rawString: the first
    // kRawStringSize bytes of a longer string, followed by zeros for a shorter one. Sets
    // `kind` to 71. Answers 0 and changes nothing when the record or its whole string does not
    // lie inside the table.
    [[nodiscard]] int ReadRecord(std::span<const uint8_t> table, size_t recordOffset,
                                 uint16_t stringOffset);

    // The record's fields, host order; the comment gives the offset in the record.
    uint16_t platformID = 0;  // 0
    uint16_t encodingID = 0;  // 2
    uint16_t languageID = 0;  // 4
    uint16_t nameID = 0;      // 6
    uint16_t length = 0;      // 8: bytes of the string, as stored (may exceed kRawStringSize)
    uint16_t offset = 0;      // 10: from the start of the string storage
    std::array<char, kRawStringSize> rawString{};  // the string's bytes as stored, then zeros
};

}  // namespace tovrel
