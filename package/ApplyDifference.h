#pragma once
// Table patching: rebuilding one installed table from its patch record. The table object is
// the font model's; the record and the rules of the rebuild are the patch format's.

#include "fontmodel/TagObject.h"
#include "package/SabunTagObject.h"

namespace tovrel {

// True when `record` can rebuild `table`: every copy chunk's source range lies inside the
// installed table (`length` bytes at `data`). False means the installed font does not fit the
// patch.
[[nodiscard]] bool CanApplyDifference(const CTagObject& table, const CSabunTagObject& record);

// Rebuilds the revised table of `table` (newData, newTag, newCheckSum, newOffset, newLength,
// paddedLength, dirIndex) from `record`, replacing an earlier revision. Answers false and
// changes nothing when CanApplyDifference answers false; otherwise true.
[[nodiscard]] bool ApplyDifference(CTagObject& table, const CSabunTagObject& record);

}  // namespace tovrel
