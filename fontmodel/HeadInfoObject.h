#pragma once
// The fields of a 'head' table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fontmodel/OpenTypeFormat.h"
#include "fontmodel/OpenTypeObject.h"

namespace tovrel {

class CHeadInfoObject : public COpenTypeObject {
  public:
    // Reads the fields from `table`, the bytes of a 'head' table, and sets `kind` to 32.
    // Answers 0 and changes nothing when the table is shorter than kHeadTableSize.
    [[nodiscard]] int ReadHead(std::span<const uint8_t> table);

    // Host order unless noted; the comment gives the offset in the table.
    uint32_t version = 0;               // 0: 16.16 fixed point
    uint32_t fontRevision = 0;          // 4: 16.16 fixed point; identifies a release
    uint32_t checkSumAdjustment = 0;    // 8
    uint32_t magicNumber = 0;           // 12
    uint16_t flags = 0;                 // 16
    uint16_t unitsPerEm = 0;            // 18
    std::array<uint8_t, 8> created{};   // 20: kept in file byte order
    std::array<uint8_t, 8> modified{};  // 28: kept in file byte order
    int16_t xMin = 0;                   // 36
    int16_t yMin = 0;                   // 38
    int16_t xMax = 0;                   // 40
    int16_t yMax = 0;                   // 42
    uint16_t macStyle = 0;              // 44
    uint16_t lowestRecPPEM = 0;         // 46
    int16_t fontDirectionHint = 0;      // 48
    int16_t indexToLocFormat = 0;       // 50
    int16_t glyphDataFormat = 0;        // 52
};

}  // namespace tovrel
