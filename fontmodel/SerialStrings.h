#pragma once
// Where the nameID 13 strings of a 'name' table lie in a font file: the bytes the revision
// writes each installed copy's own strings into, and the bytes the revised-font digest leaves
// out. One rule for both, so the digest covers everything the revision does not write.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tovrel {

// One nameID 13 record's string, placed in the font file.
struct SerialString {
    bool macintosh = false;  // platformID 1
    size_t offset = 0;       // in the file
    size_t length = 0;
};

// The nameID 13 strings of the 'name' table of `tableLength` bytes at `tableOffset` in `image`
// (which must hold the table), in record order. Nothing when the table's header, a record or a
// nameID 13 string does not lie inside the table, or the strings start inside the records.
std::optional<std::vector<SerialString>> FindSerialStrings(std::span<const uint8_t> image,
                                                           uint32_t tableOffset,
                                                           uint32_t tableLength);

}  // namespace tovrel
