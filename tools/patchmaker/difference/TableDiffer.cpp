/*
 * Indexes the copyable runs of the old table, lets the scanner look up the new table's bytes in
 * that index, and plans the block's chunks from the matches found.
 */
#include "tools/patchmaker/difference/TableDiffer.h"

#include "tools/patchmaker/difference/ChunkPlanner.h"
#include "tools/patchmaker/difference/MatchScanner.h"
#include "tools/patchmaker/difference/SourceIndex.h"

namespace tovrel {

CDifferenceBlock DiffTable(std::span<const uint8_t> oldTable, const std::vector<ByteRange>& frozen,
                           std::span<const uint8_t> newTable) {
    CSourceIndex index(oldTable, frozen);
    CMatchScanner scanner(index, newTable);
    return PlanChunks(static_cast<uint32_t>(newTable.size()), scanner.FindMatches());
}

}  // namespace tovrel
