#pragma once
// Table patching: rebuilding one installed table from its patch record. The table object is
// the font model's; the record and the rules of the rebuild are the patch format's.

#include <cstdint>
#include <span>

#include "fontmodel/TagObject.h"
#include "package/SabunTagObject.h"

namespace tovrel {

// True when `record` can rebuild `table`: every copy chunk's source range lies inside the
// installed table (`length` bytes at `data`). False means the installed font does not fit the
// patch.
[[nodiscard]] bool CanApplyDifference(const CTagObject& table, const CSabunTagObject& record);

// The length of the table that `record` rebuilds from `table`: the installed length when the
// record leaves the table unchanged, else the record's newLength.
uint32_t RevisedTableLength(const CTagObject& table, const CSabunTagObject& record);

// Rebuilds the revised table of `table` (newData, newTag, newCheckSum, newOffset, newLength,
// paddedLength, dirIndex) from `record`, replacing an earlier revision. Answers false and
// changes nothing when CanApplyDifference answers false; otherwise true.
[[nodiscard]] bool ApplyDifference(CTagObject& table, const CSabunTagObject& record);

// The same, with the revised table built straight into `revised` (its place in the revised
// file) rather than into newData, which is left empty: `revised` holds RevisedTableLength
// bytes, all zero. The checksum counts the bytes after the table as zeros, whatever follows it
// in the file.
[[nodiscard]] bool ApplyDifferenceInto(CTagObject& table, const CSabunTagObject& record,
                                       std::span<uint8_t> revised);

}  // namespace tovrel
