#pragma once
// What identification saw in a font file, for a maker who asks why a font is not a candidate.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontmodel/ReleaseIdentity.h"

namespace tovrel {

struct CandidateFindings {
    bool readable = false;        // the file could be read and is not empty
    bool beginsWithOtto = false;  // its first 4 bytes are 'OTTO'
    bool isCff = false;           // it begins with 'OTTO' and holds its whole table directory
    // fontRevision of the first 'head' table that reads, if any.
    std::optional<uint32_t> fontRevision;
    // The fifth name record's string of the first 'name' table that has one, if any.
    std::optional<std::string> fontName;
    // When its name and revision are the release's and the package carries the release's
    // identity: how the file differs from that release (every difference when findings were
    // asked for). Not empty: a look-alike, no candidate.
    std::vector<IdentityDifference> identityDifferences;
};

}  // namespace tovrel
