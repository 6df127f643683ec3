/*
 * Summarises a patch in two stages, the header alone and then the full load, and returns early
 * when either fails. What an earlier stage learned stays in the summary, so headerRead and loads
 * tell the caller how far the reading got and which fields carry meaning.
 */
#include "tools/patchmaker/PatchInspector.h"

#include <algorithm>

#include "package/MakeSabunData.h"

namespace tovrel {

namespace {

// A field filled to its last byte holds no zero; std::find then answers the end and the whole
// field is kept, so no terminator is needed.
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
    std::array<char, kPatchFontNameSize> fontName{};
    if (!CMakeSabunData::ReadPatchHeader(patch, fontName, &summary.baseRevision)) return summary;
    summary.headerRead = true;
    summary.fontName = TextUpToZero(fontName);
    CMakeSabunData data;
    if (!data.LoadPatchBytes(patch)) return summary;
    // Set only after the whole patch has loaded: a patch with a good header and a bad body keeps
    // its name and revision but has no tables listed.
    summary.loads = true;
    summary.newFileLength = data.newFileLength;
    summary.tableCount = data.tableCount;
    summary.dateStamp = data.dateStamp;
    for (const auto& record : data.records) summary.tables.push_back(SummariseRecord(*record));
    return summary;
}

}  // namespace tovrel
