#pragma once
// The string table's texts that the revision and the search report, in the form the engine and
// the search take them.

#include "discovery/SearchStatusCallback.h"
#include "engine/RevisionProgressCallback.h"

namespace tovrel {

const RevisionTexts& ProgramRevisionTexts();
const SearchTexts& ProgramSearchTexts();

}  // namespace tovrel
