#pragma once
// A copy chunk of a difference block: `length` bytes of the installed table, from `srcOffset`,
// go to `dstOffset` of the revised table.

#include <cstdint>

#include "fontmodel/OpenTypeObject.h"

namespace tovrel {

class COldTagObject : public COpenTypeObject {
  public:
    COldTagObject() { kind = kKindOldTag; }

    void Set(uint32_t chunkSrcOffset, uint32_t chunkLength, uint32_t chunkDstOffset);

    uint32_t srcOffset = 0;  // chunk offset 0: offset in the installed table
    uint32_t length = 0;     // chunk offset 4: bytes to copy
    uint32_t dstOffset = 0;  // chunk offset 8: offset in the revised table
};

}  // namespace tovrel
