#pragma once
// The 'name' table of an installed font, read for one of two questions: the identifying
// string of its fifth record, or its two nameID 13 strings.

#include <cstdint>
#include <span>

#include "fontmodel/NameRecordObject.h"
#include "fontmodel/NameTableObject.h"
#include "fontmodel/TagObject.h"

namespace tovrel {

class CTagNameObject : public CTagObject {
  public:
    // Parses the table that SetDirectoryEntry described from `image`, the whole font file.
    // Answers 0, with no records, when the table does not lie inside the image or a record or
    // string lies outside the table.
    [[nodiscard]] int LoadName(std::span<const uint8_t> image);

    // Copies the string of the record at position 4 (the fifth, whatever its IDs), up to its
    // first zero byte and with a terminating zero, into `out`, and answers 1. Answers 0 with
    // `out` untouched when there are fewer than five records, the string is empty, or it has
    // kNameStringBufferSize bytes or more before its first zero.
    [[nodiscard]] int GetFifthRecordString(std::span<char, kNameStringBufferSize> out) const;

    // Copies the string of the first Macintosh (1, 0, 0, 13) record into `outMac` and of the
    // first Windows (3, 1, 1033, 13) record into `outWin`, each cut to kNameStringBufferSize
    // bytes and without a terminating zero (the caller zero-fills the buffers). Answers 1 when
    // both were found; a buffer may have been filled when the answer is 0.
    [[nodiscard]] int GetNameId13Strings(std::span<char, kNameStringBufferSize> outMac,
                                         std::span<char, kNameStringBufferSize> outWin) const;

    CNameTableObject nameTable;
};

}  // namespace tovrel
