/*
 * Turns the outcome of a revision's proof into one sentence for the user, with a case for each
 * outcome it knows.
 */
#include "tools/tovrel-patch/ProofText.h"

namespace tovrel {

std::string DescribeRevisionProof(RevisionProof proof, const std::string& sumPath) {
    switch (proof) {
        case RevisionProof::NotReached:
            return "not proved: the revision ended before the revised font was complete";
        case RevisionProof::NoDigest:
            return "not proved: there is no " + sumPath + " beside the patch";
        case RevisionProof::Proved:
            return "proved: the revised font has the digest in " + sumPath;
        case RevisionProof::Differs:
            return "refused: the revised font differs from the digest in " + sumPath +
                   ", so this copy is not one the patch can revise";
    }
    // Reached only by a value outside the cases above; it gives the function a result there too.
    return "";
}

}  // namespace tovrel
