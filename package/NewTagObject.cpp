/*
 * Fills in one insert chunk unchecked; callers test the destination range first.
 */
#include "package/NewTagObject.h"

namespace tovrel {

void CNewTagObject::Set(uint32_t chunkDstOffset, uint32_t chunkLength, const uint8_t* source) {
    dstOffset = chunkDstOffset;
    length = chunkLength;
    bytes = source;
}

}  // namespace tovrel
