/*
 * Recognises a CFF font by its first four bytes and decodes the offset table into locals, which
 * reach the object's fields only after the last check.
 */
#include "fontmodel/OpenTypeHeader.h"

#include "fontmodel/ByteReader.h"

namespace tovrel {

bool BeginsWithCffVersion(std::span<const uint8_t> image) {
    CByteReader reader(image.data(), image.size());
    uint32_t version = 0;
    return reader.ReadNumber(&version) && version == kCffSfntVersion;
}

int COpenTypeHeader::ReadOffsetTable(std::span<const uint8_t> image) {
    kind = kKindOpenTypeHeader;
    CByteReader reader(image.data(), image.size());
    uint32_t version = 0;
    uint16_t tables = 0, range = 0, selector = 0, shift = 0;
    if (!reader.ReadNumber(&version) || version != kCffSfntVersion) return 0;
    if (!reader.ReadNumber(&tables) || !reader.ReadNumber(&range) ||
        !reader.ReadNumber(&selector) || !reader.ReadNumber(&shift)) {
        return 0;
    }
    // The offset of record number `tables` is the directory's end: with 10 tables it is 12 + 160 =
    // 172, so a 171-byte image is refused.
    if (!IsRangeInside(0, DirectoryRecordOffset(tables), image.size())) return 0;

    fontFormat = kCffFontFormat;
    sfntVersion = version;
    numTables = tables;
    searchRange = range;
    entrySelector = selector;
    rangeShift = shift;
    return 1;
}

}  // namespace tovrel
