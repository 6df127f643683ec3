#include "fontmodel/NameRecordObject.h"

#include <algorithm>

#include "fontmodel/ByteReader.h"

namespace tovrel {

int CNameRecordObject::ReadRecord(std::span<const uint8_t> table, size_t recordOffset,
                                  uint16_t stringOffset) {
    CByteReader reader(table.data(), table.size());
    CNameRecordObject read;
    read.kind = kKindNameRecord;
    if (!reader.Seek(recordOffset) || !reader.ReadNumber(&read.platformID) ||
        !reader.ReadNumber(&read.encodingID) || !reader.ReadNumber(&read.languageID) ||
        !reader.ReadNumber(&read.nameID) || !reader.ReadNumber(&read.length) ||
        !reader.ReadNumber(&read.offset)) {
        return 0;
    }
    const uint8_t* string = nullptr;
    const size_t stringStart = size_t{stringOffset} + read.offset;
    if (!reader.Seek(stringStart) || !reader.ViewBytes(&string, read.length)) return 0;
    std::copy_n(string, std::min<size_t>(read.length, kRawStringSize), read.rawString.begin());
    *this = read;
    return 1;
}

}  // namespace tovrel
