#pragma once
// The revised-font digest file beside a patch (PATCH.sum), as the font maker's tool finds it.

#include <optional>
#include <string>
#include <vector>

#include "fontmodel/RevisedFontDigest.h"

namespace tovrel {

struct PatchSumFile {
    std::string path;                         // PATCH.sum
    bool present = false;                     // something of that name exists
    std::vector<uint8_t> bytes;               // the file, when it reads
    std::optional<RevisedFontDigest> digest;  // what it carries, when it reads
    std::string problem;                      // why a present file does not read

    // Present and not readable as a digest file.
    bool IsBroken() const { return present && !digest; }
};

// Looks for the digest file of the patch at `patchPath` and reads it.
PatchSumFile ReadPatchSumFile(const std::string& patchPath);

}  // namespace tovrel
