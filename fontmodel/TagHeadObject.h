#pragma once
// The 'head' table of a font, with its fields.

#include <cstdint>
#include <span>

#include "fontmodel/HeadInfoObject.h"
#include "fontmodel/TagObject.h"

namespace tovrel {

class CTagHeadObject : public CTagObject {
  public:
    // Reads the 'head' fields of the table that SetDirectoryEntry described from `image`, the
    // whole font file. Answers 0, leaving headInfo as it was, when the table does not lie
    // inside the image or is shorter than kHeadTableSize: the font is refused.
    [[nodiscard]] int LoadHead(std::span<const uint8_t> image);

    CHeadInfoObject headInfo;
};

}  // namespace tovrel
