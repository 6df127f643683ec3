#pragma once
// Whether a revision was proved to give the maker's revised release: the package may carry, for
// a patch, the digest of the revised font (package/RevisedFontSum.h), which the engine compares
// with the font it built before writing anything.

namespace tovrel {

enum class RevisionProof {
    NotReached,  // the revision ended before the revised font was complete
    NoDigest,    // the package carries no digest for the patch: built, but not proved
    Proved,      // the revised font has the digest the package carries
    Differs,     // it has not: the installed copy is not one the patch can revise
                 // (kReviseFontUnusable)
};

}  // namespace tovrel
