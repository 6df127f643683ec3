// COpenTypeManager: the installed copy's own nameID 13 strings, saved from the installed
// 'name' table and written into the revised one.

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/OpenTypeManager.h"
#include "engine/RevisionProgress.h"
#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"
#include "fontmodel/SerialStrings.h"
#include "fontmodel/TagNameObject.h"

namespace tovrel {

// Needs the installed image and header in place, so it runs after ReadInstalledFont and before
// WriteNameId13Strings, which reads the two buffers.
bool COpenTypeManager::SaveNameId13Strings() {
    // Clear leaves these buffers alone; without the fill, bytes of the previous font's strings
    // could end up in this one.
    macNameId13.fill(0);
    winNameId13.fill(0);
    for (size_t i = 0; i < header.numTables; ++i) {
        // A 'name' record that does not parse or lacks one of the strings does not end the search.
        if (ReadNameId13Strings(DirectoryRecordOffset(i), macNameId13, winNameId13)) return true;
    }
    return false;
}

bool COpenTypeManager::ReadNameId13Strings(size_t dirRecordOffset,
                                           std::span<char, kNameStringBufferSize> macOut,
                                           std::span<char, kNameStringBufferSize> winOut) {
    if (!RecordHasTag(dirRecordOffset, "name")) return false;
    CTagNameObject name;
    if (!name.SetDirectoryEntry(kKindNameTable, dirRecordOffset, InstalledImage()) ||
        !name.LoadName(InstalledImage())) {
        return false;
    }
    return name.GetNameId13Strings(macOut, winOut) == 1;
}

RevisionResult COpenTypeManager::WriteNameId13Strings(int numTables,
                                                      const CRevisionProgress& progress) {
    // FindRevisedRecord casts the count to size_t, where a negative one would become a huge loop
    // bound.
    if (numTables <= 0) return kReviseNoNameRecord;
    std::optional<size_t> record = FindRevisedRecord(numTables, "name");
    if (!record) return kReviseNoNameRecord;
    // Everything is checked before anything is written.
    std::optional<RevisedTable> table = ReadRevisedTable(*record, 0);
    if (!table) return kRevisePatchUnusable;
    std::optional<std::vector<SerialString>> serials =
        FindSerialStrings(RevisedImage(), table->offset, table->length);
    if (!serials) return kRevisePatchUnusable;

    if (progress.Report(65, &RevisionTexts::writingSerial)) return kReviseStopped;
    for (const SerialString& serial : *serials) {
        const auto& saved = serial.macintosh ? macNameId13 : winNameId13;
        uint8_t* place = newImage.data() + serial.offset;
        // The slot keeps the length the revised table gives it. A slot of 40 bytes takes the first
        // 40 bytes of the buffer, which cuts a longer string; a slot longer than the buffer keeps
        // the zeros written here in its remainder.
        std::memset(place, 0, serial.length);
        std::memcpy(place, saved.data(), std::min(serial.length, saved.size()));
    }
    // This has to follow the loop, since the sum covers the strings just written.
    // BuildRevisedImage calls FinalizeCheckSums afterwards, so the record is up to date by then.
    CByteWriter writer(newImage.data(), newImage.size());
    [[maybe_unused]] int stored =
        writer.WriteNumberAt(table->record + kRecordCheckSumOffset,
                             CalcTableCheckSum(newImage.data() + table->offset, table->length));
    assert(stored);  // the record lies inside the image
    return kReviseOk;
}

}  // namespace tovrel
