/*
 * Parses the finished patch with CMakeSabunData and replays it against the old release, going
 * through the new release's tables in directory order. For each position it takes the patch
 * record, finds the old table with the record's tag, rebuilds it through a CTagObject and compares
 * tag, offset and bytes with the new release. The first mismatch ends the walk through Fail, which
 * sets the reason.
 */
#include "tools/patchmaker/difference/PatchVerifier.h"

#include <algorithm>

#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/TagObject.h"
#include "package/ApplyDifference.h"
#include "package/MakeSabunData.h"

namespace tovrel {

namespace {

bool Fail(std::string* reason, std::string text) {
    *reason = std::move(text);
    return false;
}

}  // namespace

bool VerifyPatch(std::span<const uint8_t> patch, const CReleaseFont& oldRelease,
                 const CReleaseFont& newRelease, std::string* reason) {
    CMakeSabunData data;
    if (!data.LoadPatchBytes(patch)) return Fail(reason, "the patch reader refuses it");
    const std::vector<ReleaseTable>& newTables = newRelease.Tables();
    if (data.tableCount != newTables.size()) return Fail(reason, "wrong table count");
    for (size_t i = 0; i < newTables.size(); ++i) {
        const CSabunTagObject* record = data.FindRecordByDirIndex(static_cast<int>(i));
        if (record == nullptr) return Fail(reason, "a table has no record");
        const std::string tag(record->tag.data());
        const ReleaseTable* oldTable = oldRelease.FindTable(tag);
        if (oldTable == nullptr) return Fail(reason, "no old table '" + tag + "'");
        CTagObject table;
        // FindTable points into the vector behind Tables(), so the subtraction gives the table's
        // directory position in the old image. It can differ from i, since the two releases may
        // order their tables differently.
        size_t oldIndex = static_cast<size_t>(oldTable - oldRelease.Tables().data());
        if (!table.SetDirectoryEntry(kKindTable, DirectoryRecordOffset(oldIndex),
                                     oldRelease.Image()) ||
            !ApplyDifference(table, *record)) {
            return Fail(reason, "table '" + tag + "' cannot be rebuilt");
        }
        const ReleaseTable& expected = newTables[i];
        std::span<const uint8_t> rebuilt(table.newData.data(), table.newLength);
        if (tag != expected.tagText || table.newOffset != expected.offset ||
            !std::ranges::equal(rebuilt, expected.bytes)) {
            return Fail(reason, "table '" + expected.tagText + "' comes out different");
        }
    }
    return true;
}

}  // namespace tovrel
