#include "package/NewTagObject.h"

void CNewTagObject::Set(uint32_t chunkDstOffset, uint32_t chunkLength, const uint8_t* source) {
    dstOffset = chunkDstOffset;
    length = chunkLength;
    bytes = source;
}
