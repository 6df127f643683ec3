/*
 * Cuts the unpadded 'head' table out of the image, once bounds-checked, for headInfo to parse.
 */
#include "fontmodel/TagHeadObject.h"

#include "fontmodel/ByteReader.h"

namespace tovrel {

int CTagHeadObject::LoadHead(std::span<const uint8_t> image) {
    if (!IsRangeInside(offset, length, image.size())) return 0;
    return headInfo.ReadHead(image.subspan(offset, length));
}

}  // namespace tovrel
