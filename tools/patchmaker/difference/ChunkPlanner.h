#pragma once
// Chooses the chunks of a difference block: which parts of the new table to copy from which
// match and which to carry as literal bytes, so that the block is as small as the matches
// allow. A copy chunk costs kCopyChunkSize bytes whatever its length, an insert chunk
// kInsertChunkHeaderSize bytes plus its literals.
//
// The choice is a shortest path over the positions where a match starts or ends. The least
// cost of rebuilding the first x bytes never falls as x grows, so a copy chunk always starts
// where its match starts (starting later cannot be cheaper), and the best copy ending at x
// comes from the match that covers x and starts first. A run of literal bytes starts and ends
// at such positions too. That leaves two candidates per position, and the plan costs
// O(positions + matches log matches).

#include <cstdint>
#include <vector>

#include "tools/patchmaker/difference/DifferenceBlock.h"
#include "tools/patchmaker/difference/MatchScanner.h"

namespace tovrel {

// The cheapest block that rebuilds a table of `targetLength` bytes from copies of parts
// of `matches` (each inside the table) and insert chunks. Copy and insert chunks each
// come sorted by dstOffset and together cover every byte exactly once.
CDifferenceBlock PlanChunks(uint32_t targetLength, std::vector<Match> matches);

}  // namespace tovrel
