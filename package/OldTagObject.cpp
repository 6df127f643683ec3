/*
 * Fills in one copy chunk, source offset first, without checking any range.
 */
#include "package/OldTagObject.h"

namespace tovrel {

void COldTagObject::Set(uint32_t chunkSrcOffset, uint32_t chunkLength, uint32_t chunkDstOffset) {
    srcOffset = chunkSrcOffset;
    length = chunkLength;
    dstOffset = chunkDstOffset;
}

}  // namespace tovrel
