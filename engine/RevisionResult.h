#pragma once
// Result codes of COpenTypeManager::ReviseFont and of its steps. The values are fixed: the main
// dialog turns each into its closing message. A function that answers a code answers this
// type, so no other number can pass for one.

namespace tovrel {

enum RevisionResult : int {
    kReviseOk = 0,             // revised, installed and verified
    kReviseFontUnusable = 1,   // installed font unreadable or not the patch's
    kReviseNotWritten = 2,     // revised file not written, installed or verified
    kReviseStopped = 6,        // the user asked to stop at a progress report
    kRevisePatchUnusable = 7,  // the patch cannot be loaded or applied
    kReviseNoNameRecord = 8,   // revised font without a 'name' table record
    kReviseNoHeadRecord = 9,   // revised font without a 'head' table record
};

// A short English description of a result code, for the font maker's tool; "unknown result"
// for a value that is not one of the codes above.
const char* DescribeRevisionResult(RevisionResult result);

}  // namespace tovrel
