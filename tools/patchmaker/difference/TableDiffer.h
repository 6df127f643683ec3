#pragma once
// Turns an old table into a new one: the difference block of the smallest size the match
// search finds, never copying the frozen bytes of the old table.

#include <cstdint>
#include <span>
#include <vector>

#include "tools/patchmaker/difference/ByteRange.h"
#include "tools/patchmaker/difference/DifferenceBlock.h"

namespace tovrel {

// The block that rebuilds `newTable` from `oldTable`. `frozen` lists ranges of the old
// table no copy chunk may read from (bytes that differ between installed copies).
// Both tables must be shorter than 4 GiB.
CDifferenceBlock DiffTable(std::span<const uint8_t> oldTable, const std::vector<ByteRange>& frozen,
                           std::span<const uint8_t> newTable);

}  // namespace tovrel
