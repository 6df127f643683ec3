#pragma once
// Whether a patch can join two releases so that the program revises every installed copy of
// the old one into the new one: what the program keeps from the installed font (its offset
// table and set of tables), what it identifies a copy by (the fifth name record and the
// 'head' fontRevision), and what it carries over (the nameID 13 strings).

#include <vector>

#include "tools/patchmaker/difference/PatchMaker.h"
#include "tools/patchmaker/difference/ReleaseFont.h"

namespace tovrel {

// Answers true when a patch can be made, appending to *warnings what the maker should know;
// otherwise false with *refusal.
[[nodiscard]] bool CheckReleasePair(const CReleaseFont& oldRelease, const CReleaseFont& newRelease,
                                    MakerMessage* refusal, std::vector<MakerMessage>* warnings);

}  // namespace tovrel
