#include "fontmodel/HeadInfoObject.h"

#include "fontmodel/ByteReader.h"

namespace tovrel {

int CHeadInfoObject::ReadHead(std::span<const uint8_t> table) {
    if (table.size() < kHeadTableSize) return 0;
    // The size was checked above, so every read below succeeds; the reader is used so that
    // no field is ever taken from outside the table.
    CByteReader reader(table.data(), table.size());
    CHeadInfoObject read;
    read.kind = kKindHeadInfo;
    const int ok =
        reader.ReadNumber(&read.version) && reader.ReadNumber(&read.fontRevision) &&
        reader.ReadNumber(&read.checkSumAdjustment) && reader.ReadNumber(&read.magicNumber) &&
        reader.ReadNumber(&read.flags) && reader.ReadNumber(&read.unitsPerEm) &&
        reader.ReadBytes(read.created.data(), read.created.size()) &&
        reader.ReadBytes(read.modified.data(), read.modified.size()) &&
        reader.ReadNumber(&read.xMin) && reader.ReadNumber(&read.yMin) &&
        reader.ReadNumber(&read.xMax) && reader.ReadNumber(&read.yMax) &&
        reader.ReadNumber(&read.macStyle) && reader.ReadNumber(&read.lowestRecPPEM) &&
        reader.ReadNumber(&read.fontDirectionHint) && reader.ReadNumber(&read.indexToLocFormat) &&
        reader.ReadNumber(&read.glyphDataFormat);
    if (!ok) return 0;
    *this = read;
    return 1;
}

}  // namespace tovrel
