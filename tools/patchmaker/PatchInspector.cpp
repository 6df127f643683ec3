#include "tools/patchmaker/PatchInspector.h"

#include <algorithm>

#include "package/MakeSabunData.h"
#include "package/PackageResources.h"
#include "platform/MemoryResourceProvider.h"

namespace tovrel {

namespace {

constexpr uint16_t kPatchId = 1;

std::string TextUpToZero(std::span<const char> bytes) {
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), '\0'));
}

STableSummary SummariseRecord(const CSabunTagObject& record) {
    STableSummary table;
    table.tag = TextUpToZero(record.tag);
    table.dirIndex = record.record.dirIndex;
    table.orderIndex = record.record.orderIndex;
    table.diffOffset = record.record.diffOffset;
    table.newLength = record.record.newLength;
    table.newOffset = record.record.newOffset;
    table.copyChunks = record.copyChunks.size();
    table.insertChunks = record.insertChunks.size();
    for (const CNewTagObject& chunk : record.insertChunks) table.literalBytes += chunk.length;
    return table;
}

}  // namespace

SPatchSummary CPatchInspector::Inspect(std::span<const uint8_t> patch) {
    SPatchSummary summary;
    summary.patchSize = patch.size();
    CMemoryResourceProvider resources;
    resources.Add(std::string(kPatchResourceType), kPatchId,
                  std::vector<uint8_t>(patch.begin(), patch.end()));
    CMakeSabunData data(resources);
    std::array<char, kPatchFontNameSize> fontName{};
    if (!data.ReadPatchHeader(kPatchId, fontName, &summary.baseRevision)) return summary;
    summary.headerRead = true;
    summary.fontName = TextUpToZero(fontName);
    if (!data.LoadPatch(kPatchId)) return summary;
    summary.loads = true;
    summary.newFileLength = data.newFileLength;
    summary.tableCount = data.tableCount;
    summary.dateStamp = data.dateStamp;
    for (const auto& record : data.records) summary.tables.push_back(SummariseRecord(*record));
    return summary;
}

}  // namespace tovrel
