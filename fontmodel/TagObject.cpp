/*
 * Reads a directory record into locals, validates it, and only then stores it, so a refusal leaves
 * the object unchanged.
 */
#include "fontmodel/TagObject.h"

#include <algorithm>

#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"

namespace tovrel {

int CTagObject::SetDirectoryEntry(int32_t tableKind, size_t entryOffset,
                                  std::span<const uint8_t> image) {
    CByteReader reader(image.data(), image.size(), entryOffset);
    std::array<uint8_t, 4> entryTag{};
    uint32_t entryCheckSum = 0, entryOffsetInFile = 0, entryLength = 0;
    if (!reader.ReadBytes(entryTag.data(), entryTag.size()) || !reader.ReadNumber(&entryCheckSum) ||
        !reader.ReadNumber(&entryOffsetInFile) || !reader.ReadNumber(&entryLength)) {
        return 0;
    }
    // The padding must fit too: a 10-byte table needs 12 bytes in the image, because `data` is
    // offered for paddedLength bytes.
    if (!IsRangeInside(entryOffsetInFile, PaddedSize(entryLength), image.size())) return 0;

    kind = tableKind;
    tag = entryTag;
    // Four characters are copied into five; the last keeps its initial zero as terminator.
    std::copy(entryTag.begin(), entryTag.end(), tagName.begin());
    checkSum = entryCheckSum;
    offset = entryOffsetInFile;
    length = entryLength;
    data = image.data() + entryOffsetInFile;
    paddedLength = static_cast<uint32_t>(PaddedSize(entryLength));
    return 1;
}

}  // namespace tovrel
