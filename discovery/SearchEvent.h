#pragma once
// What the drive search did, event by event, for whoever keeps a record of a run (the run's
// log): each drive and font place searched, each file named like a target and why it was or was
// not taken, each download copy collected. The search only reports; it writes nothing itself.

#include <string>

namespace tovrel {

enum class SearchEventKind {
    kDriveListed,        // path: a drive root the system listed; detail: "fixed" or "not fixed"
    kDriveSearched,      // path: a fixed drive's root, whose walk begins
    kFontPlaceSearched,  // path: a folder where fonts are installed, searched on its own
    kFileTaken,          // path: a copy of the release a patch was made for; detail: the font
    kFileRefused,        // path: a file named like a target but not taken; detail: why
    kFileSeenBefore,     // path: a file already examined under another path (a link, a mount)
    kDownloadCopyFound,  // path: a download copy, deleted after a successful revision
};

struct SearchEvent {
    SearchEventKind kind;
    const std::string& path;
    std::string detail;
};

// Called with each event and the context pointer given with it, passed through unchanged. The
// event and its texts are valid only during the call.
using SearchEventCallback = void (*)(const SearchEvent& event, void* context);

}  // namespace tovrel
