/*
 * Turns two versions of a table into a difference block: the old bytes are indexed together with
 * the frozen ranges, the new table is scanned for matches against that index, and the chunks are
 * planned from them.
 */
#include "tools/patchmaker/TableDiffer.h"

#include "tools/patchmaker/ChunkPlanner.h"
#include "tools/patchmaker/MatchScanner.h"
#include "tools/patchmaker/SourceIndex.h"

namespace tovrel {

CDifferenceBlock CTableDiffer::Diff(std::span<const uint8_t> oldTable,
                                    const std::vector<SByteRange>& frozen,
                                    std::span<const uint8_t> newTable) {
    CSourceIndex index(oldTable, frozen);
    CMatchScanner scanner(index, newTable);
    // The length is narrowed to 32 bits, so the new table must be shorter than 4 GiB.
    return CChunkPlanner::Plan(static_cast<uint32_t>(newTable.size()), scanner.FindMatches());
}

}  // namespace tovrel
