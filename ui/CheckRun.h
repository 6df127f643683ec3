#pragma once
// The check an administrator's deployment tool runs to learn whether a machine still holds a
// copy of a release the package revises: the search and the identification of a run, nothing
// shown, nothing changed, no administrator rights needed where the fonts can be read.

#include <cstdio>

#include "system/SystemServices.h"
#include "ui/RunSettings.h"

namespace tovrel {

// Searches with the drives of `services` for copies of the package's old releases, writes the
// search's events and each copy left to the log of `run`, lists each copy's path on `listing`
// (may be null), one a line, and answers kOldReleasesLeft, kNoOldReleaseLeft, or kFailed when
// the package does not load. Releases the process-wide catalogue and manifest before it returns.
RunOutcome RunCheck(SystemServices& services, const RunSettings& run, std::FILE* listing);

}  // namespace tovrel
