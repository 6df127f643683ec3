#pragma once
// A patch summary as text for people and as JSON for scripts.

#include <string>

#include "tools/patchmaker/reports/PatchInspector.h"

namespace tovrel {

std::string PatchSummaryText(const PatchSummary& summary);
// One JSON object: size, headerRead, loads, and when readable fontName, baseRevision
// (number) and baseRevisionText; when the patch loads also newFileLength, tableCount,
// dateStamp (16 hex digits), date ("YYYY-MM-DD", plus " hh:mm:ss" off midnight; the 16 hex
// digits again for a stamp outside the years 1904 to 9999) and
// tables, an array of objects with tag, dirIndex, orderIndex, diffOffset, newLength,
// newOffset, changed, copyChunks, insertChunks, literalBytes; and sum: null without a
// digest file, else an object with path, reads, and either problem or algorithm, length
// and digest (32 hex digits).
// A patch whose 'name' depends on the copy's layout also has nameCopiedUpTo.
// A readable patch the reader refuses has refusal (the first check it fails, as text); one
// refused only for its newFileLength also has declaredFileLength and layoutEnd.
std::string PatchSummaryJson(const PatchSummary& summary);

}  // namespace tovrel
