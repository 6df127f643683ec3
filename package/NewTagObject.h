#pragma once
// An insert chunk of a difference block: `length` literal bytes carried in the patch go to
// `dstOffset` of the revised table.

#include <cstdint>

#include "fontmodel/OpenTypeObject.h"

namespace tovrel {

class CNewTagObject : public COpenTypeObject {
  public:
    CNewTagObject() { kind = kKindNewTag; }

    // Stores the numbers and borrows `chunkLength` bytes at `source`.
    void Set(uint32_t chunkDstOffset, uint32_t chunkLength, const uint8_t* source);

    uint32_t dstOffset = 0;  // chunk offset 0: offset in the revised table
    uint32_t length = 0;     // chunk offset 4: number of literal bytes, which follow at 8
    // Borrowed: the `length` literal bytes inside the patch's resourceBytes, which outlive
    // the chunk (the patch's own copy, or the resource of a provider that outlives it).
    const uint8_t* bytes = nullptr;
};

}  // namespace tovrel
