#pragma once
// Result codes of COpenTypeManager::ReviseFont and of its steps. The values are fixed: the main
// dialog turns each into its closing message.

namespace tovrel {

inline constexpr int kReviseOk = 0;             // revised, installed and verified
inline constexpr int kReviseFontUnusable = 1;   // installed font unreadable or not the patch's
inline constexpr int kReviseNotWritten = 2;     // revised file not written, installed or verified
inline constexpr int kReviseStopped = 6;        // the user asked to stop at a progress report
inline constexpr int kRevisePatchUnusable = 7;  // the patch cannot be loaded or applied
inline constexpr int kReviseNoNameRecord = 8;   // revised font without a 'name' table record
inline constexpr int kReviseNoHeadRecord = 9;   // revised font without a 'head' table record

// A short English description of a result code, for the font maker's tool; "unknown result"
// for a value that is not one of the codes above.
const char* DescribeRevisionResult(int result);

}  // namespace tovrel
