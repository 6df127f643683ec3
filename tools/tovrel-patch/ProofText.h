#pragma once
// How apply and check tell the font maker whether a revision was proved.

#include <string>

#include "engine/RevisionProof.h"

namespace tovrel {

// One sentence on `proof`, naming the digest file `sumPath` (PATCH.sum).
std::string DescribeRevisionProof(RevisionProof proof, const std::string& sumPath);

}  // namespace tovrel
