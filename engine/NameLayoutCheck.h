#pragma once
// Whether a patch's chunks can rebuild an installed copy's 'name' table.
//
// Installed copies of one release differ in their nameID 13 strings, and a copy's strings may be
// longer or shorter than the release's, which moves every string stored after them and changes
// the offsets in their records. A copy chunk from the installed 'name' table, made against the
// release's layout, then takes the wrong bytes and garbles names. Only the bytes in front of
// everything that may move are the same in every copy: the table header, the records before
// the first nameID 13 record whose strings lie before the first nameID 13 string, and the
// storage before that string.

#include <span>

#include "package/SabunTagObject.h"

namespace tovrel {

// True when every copy chunk of `record` reads only bytes of `installedName` (the installed
// 'name' table, whole) that are the same in every copy of its release, so the rebuilt table
// does not depend on the copy's layout. A record without copy chunks always can; a table that
// does not parse cannot be served by any chunk.
[[nodiscard]] bool CanServeNameLayout(std::span<const uint8_t> installedName,
                                      const CSabunTagObject& record);

}  // namespace tovrel
