#include "package/OldTagObject.h"

void COldTagObject::Set(uint32_t chunkSrcOffset, uint32_t chunkLength, uint32_t chunkDstOffset) {
    srcOffset = chunkSrcOffset;
    length = chunkLength;
    dstOffset = chunkDstOffset;
}
