#pragma once
// Revises a font through the program's engine into a throwaway file, through the steps the
// program takes for an installed copy, to learn how that revision ends: the revised font is
// written once, under a new name in the temporary folder, and removed afterwards. The font
// itself is only read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/RevisionProof.h"
#include "engine/RevisionResult.h"

namespace tovrel {

struct TrialRevision {
    RevisionResult result = kReviseOk;  // the engine's result code, once Run has answered 1
    RevisionProof proof = RevisionProof::NotReached;
    bool nameLayoutRefused = false;  // COpenTypeManager::nameLayoutRefused
};

class CTrialRevision {
  public:
    // Revises the font at `fontPath` with `patch` and, when given, the digest file `sum`.
    // Answers 1 with *trial filled; 0 with *reason when the font cannot be read or the
    // temporary folder takes no new file.
    [[nodiscard]] static int Run(std::vector<uint8_t> patch,
                                 std::optional<std::vector<uint8_t>> sum,
                                 const std::string& fontPath, TrialRevision* trial,
                                 std::string* reason);
};

}  // namespace tovrel
