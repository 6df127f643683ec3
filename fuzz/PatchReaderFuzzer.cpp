// The patch reader, every table rebuilt from a fixture font with the patch, and the summary
// `tovrel-patch info` prints.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/TagObject.h"
#include "fuzz/FuzzInput.h"
#include "package/ApplyDifference.h"
#include "package/MakeSabunData.h"
#include "tools/patchmaker/reports/PatchInspector.h"
#include "tools/patchmaker/reports/SummaryFormatter.h"

// Loads the input as a patch and, when that succeeds, tries its records on the fixture font's
// tables, then builds both summaries whether or not the patch loaded. The font is read once and
// kept for later inputs. Each record meets each readable table, not just the one it was made for,
// so copy chunks also meet installed lengths they do not fit.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tovrel;
    static const std::vector<uint8_t> font =
        ReadSourceFile("tests/fixtures/fonts/customer/ExampleSans-Regular.otf.fixture");
    const std::span<const uint8_t> patch(data, size);
    CMakeSabunData loaded;
    if (loaded.LoadPatchBytes(patch)) {
        COpenTypeHeader header;
        for (size_t i = 0; header.ReadOffsetTable(font) && i < header.numTables; ++i) {
            CTagObject table;
            if (!table.SetDirectoryEntry(kKindTable, DirectoryRecordOffset(i), font)) continue;
            for (const auto& record : loaded.records) (void)ApplyDifference(table, *record);
        }
    }
    const PatchSummary summary = InspectPatch(patch);
    (void)PatchSummaryText(summary);
    (void)PatchSummaryJson(summary);
    return 0;
}
