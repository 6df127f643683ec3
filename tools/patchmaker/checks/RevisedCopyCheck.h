#pragma once
// Whether an installed copy, revised by the program, is the new release as the copy should have
// it: every byte the new release's, except the bytes in which copies differ, which are the
// copy's own.
//
// Those are the strings of the nameID 13 records, into which the program writes the copy's
// Macintosh (1, 0, 0, 13) string for Macintosh records and its Windows (3, 1, 0x409, 13) string
// for every other one, cut or padded with zeros to the new release's string length; and the
// checksums that follow from them ('name' in the table directory, checkSumAdjustment in 'head').

#include <cstdint>
#include <span>
#include <string>

#include "tools/patchmaker/difference/ReleaseFont.h"

namespace tovrel {

// Answers 1 when `revised` is `newRelease` revised for `copy` (the installed file before the
// revision) and its checksums add up. Otherwise 0 with *reason, the first difference.
[[nodiscard]] int CheckRevisedCopy(std::span<const uint8_t> revised, const CReleaseFont& newRelease,
                                   const CReleaseFont& copy, std::string* reason);

}  // namespace tovrel
