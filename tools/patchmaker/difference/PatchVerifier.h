#pragma once
// Tries a patch the way a revision uses it: loads it with the program's patch reader and
// rebuilds each table of the old release with ApplyDifference.

#include <cstdint>
#include <span>
#include <string>

#include "tools/patchmaker/difference/ReleaseFont.h"

namespace tovrel {

// Answers true when `patch` loads and rebuilds, from `oldRelease`, every table of
// `newRelease` byte for byte at its offset and directory position. Otherwise false with
// *reason naming the first difference.
[[nodiscard]] bool VerifyPatch(std::span<const uint8_t> patch, const CReleaseFont& oldRelease,
                               const CReleaseFont& newRelease, std::string* reason);

}  // namespace tovrel
