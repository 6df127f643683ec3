#pragma once
// How the drive search reports what it is doing and learns that the user wants it to stop.

#include <string_view>

namespace tovrel {

// Called with a status text (UTF-8, zero-terminated) and the context pointer the caller gave the
// search, passed through unchanged. Answers nonzero to ask the search to stop.
using SearchStatusCallback = int (*)(const char* text, void* context);

// The status texts, in the user's language. The search holds none of its own: the program gives
// it these from its string table (resources/ReportTexts.h); without them the reports carry empty
// texts. Each holds "%s" at most once.
struct SearchTexts {
    std::string_view driveSearched;    // "%s": a drive root
    std::string_view folderSearching;  // "%s": a folder's full path, ending with the separator
};

}  // namespace tovrel
