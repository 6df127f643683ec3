/*
 * Parses the 'name' table into nameTable.records and answers queries from them. LoadName must
 * succeed before either getter can find anything, and it relies on the offset and length that
 * SetDirectoryEntry stored.
 */
#include "fontmodel/TagNameObject.h"

#include <algorithm>

#include "fontmodel/ByteReader.h"
#include "fontmodel/OpenTypeFormat.h"

namespace tovrel {

namespace {

bool Matches(const CNameRecordObject& record, const NameRecordKey& key) {
    return record.platformID == key.platformID && record.encodingID == key.encodingID &&
           record.languageID == key.languageID && record.nameID == key.nameID;
}

void CopyRecordString(const CNameRecordObject& record, std::span<char, kNameStringBufferSize> out) {
    // A longer string is cut to the buffer; a shorter one leaves the remaining bytes as the caller
    // set them.
    const size_t bytes = std::min<size_t>(record.length, out.size());
    std::copy_n(record.rawString.begin(), bytes, out.begin());
}

}  // namespace

int CTagNameObject::LoadName(std::span<const uint8_t> image) {
    if (!IsRangeInside(offset, length, image.size())) return 0;
    return nameTable.ReadTable(image.subspan(offset, length));
}

int CTagNameObject::GetFifthRecordString(std::span<char, kNameStringBufferSize> out) const {
    if (nameTable.records.size() <= kIdentifyingRecordIndex) return 0;
    const auto& string = nameTable.records[kIdentifyingRecordIndex].rawString;
    const auto end = std::find(string.begin(), string.end(), '\0');
    const size_t stringLength = static_cast<size_t>(end - string.begin());
    // A string as long as the buffer is refused because the terminating zero needs one more byte.
    // Both refusals come before the first write to `out`.
    if (stringLength == 0 || stringLength >= out.size()) return 0;
    std::copy(string.begin(), end, out.begin());
    out[stringLength] = '\0';
    return 1;
}

int CTagNameObject::GetNameId13Strings(std::span<char, kNameStringBufferSize> outMac,
                                       std::span<char, kNameStringBufferSize> outWin) const {
    bool macFound = false, winFound = false;
    for (const CNameRecordObject& record : nameTable.records) {
        // The flags make the first match win, so later duplicates cannot overwrite a filled
        // buffer. The two records may come in either order.
        if (!macFound && Matches(record, kMacSerialRecord)) {
            CopyRecordString(record, outMac);
            macFound = true;
        } else if (!winFound && Matches(record, kWinSerialRecord)) {
            CopyRecordString(record, outWin);
            winFound = true;
        }
    }
    return macFound && winFound ? 1 : 0;
}

}  // namespace tovrel
