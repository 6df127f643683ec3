/*
 * Maps each result code to a fixed English phrase through one switch.
 */
#include "engine/RevisionResult.h"

namespace tovrel {

// The enum's underlying type is int, so a cast can bring in a value such as 3, which takes the
// default branch. The returned literals live as long as the program, so the caller never frees
// them.
const char* DescribeRevisionResult(RevisionResult result) {
    switch (result) {
        case kReviseOk:
            return "revised, installed and verified";
        case kReviseFontUnusable:
            return "the installed font cannot be read or is not the release the patch was made for";
        case kReviseNotWritten:
            return "the revised font could not be written, installed or verified";
        case kReviseStopped:
            return "stopped at the user's request";
        case kRevisePatchUnusable:
            return "the patch cannot be loaded or does not make a valid font";
        case kReviseNoNameRecord:
            return "the revised font has no 'name' table";
        case kReviseNoHeadRecord:
            return "the revised font has no 'head' table";
        default:
            return "unknown result";
    }
}

}  // namespace tovrel
