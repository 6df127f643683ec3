#include "fontmodel/NameTableObject.h"

#include <utility>

#include "fontmodel/ByteReader.h"

namespace tovrel {

int CNameTableObject::ReadTable(std::span<const uint8_t> table) {
    CByteReader reader(table.data(), table.size());
    uint16_t tableFormat = 0, recordCount = 0, storageOffset = 0;
    if (!reader.ReadNumber(&tableFormat) || !reader.ReadNumber(&recordCount) ||
        !reader.ReadNumber(&storageOffset)) {
        return 0;
    }
    if (reader.Remaining() / kNameRecordSize < recordCount) return 0;

    std::vector<CNameRecordObject> readRecords(recordCount);
    for (size_t i = 0; i < recordCount; ++i) {
        const size_t recordOffset = reader.Position() + kNameRecordSize * i;
        if (!readRecords[i].ReadRecord(table, recordOffset, storageOffset)) return 0;
    }
    kind = kKindNameTableContent;
    format = tableFormat;
    count = recordCount;
    stringOffset = storageOffset;
    records = std::move(readRecords);
    return 1;
}

}  // namespace tovrel
