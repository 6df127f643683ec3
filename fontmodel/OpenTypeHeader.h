#pragma once
// The offset table at the start of an sfnt file.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/OpenTypeObject.h"

namespace tovrel {

// fontFormat once a CFF-outline font has been recognised.
inline constexpr int32_t kCffFontFormat = 2;

// True when `image` begins with 'OTTO', whether or not its table directory follows whole; tells
// a file that is no CFF-outline font from one whose directory runs past its end.
bool BeginsWithCffVersion(std::span<const uint8_t> image);

class COpenTypeHeader : public COpenTypeObject {
  public:
    // Reads the offset table from `image`, the whole font file. Answers 1 when the file begins
    // with 'OTTO' and holds the offset table and all numTables directory records, so callers
    // may visit every record after a 1. Otherwise answers 0 and leaves every field but `kind`
    // as it was (fontFormat stays -1 on a fresh object). Sets `kind` to 1 either way.
    [[nodiscard]] int ReadOffsetTable(std::span<const uint8_t> image);

    int32_t fontFormat = -1;     // -1 until read; kCffFontFormat after a successful read
    uint32_t sfntVersion = 0;    // offset 0, 4 bytes: 'OTTO'
    uint16_t numTables = 0;      // offset 4, 2 bytes: number of directory records
    uint16_t searchRange = 0;    // offset 6, 2 bytes: kept and written back unchanged
    uint16_t entrySelector = 0;  // offset 8, 2 bytes: kept and written back unchanged
    uint16_t rangeShift = 0;     // offset 10, 2 bytes: kept and written back unchanged
};

}  // namespace tovrel
