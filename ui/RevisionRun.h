#pragma once
// The revision run: every found font revised in turn, as the main dialog's "実行" starts it and
// as any other way of running the program does.

#include <functional>
#include <string>
#include <vector>

#include "engine/RevisionProgressCallback.h"
#include "engine/RevisionResult.h"

namespace tovrel {

class CResourceProvider;
class CTargetFontLookup;

// How a revision run went.
struct RevisionRun {
    // The code that ended the loop (the first that was neither 0 nor a skip), else kReviseOk.
    int result = kReviseOk;
    std::string failedPath;  // the font whose code ended the loop; empty when none did
    // The copies skipped because they were no longer what the search listed (gone, a link,
    // several names, or not the release any more), in list order: each left as it was.
    std::vector<std::string> skippedPaths;

    // The result and font the closing message tells of: the first skipped copy as an
    // unreadable font (kReviseFontUnusable) when any was skipped, else result and failedPath.
    int ClosingResult() const;
    const std::string& ClosingPath() const;
};

// How one font's turn ended.
struct FontTurn {
    const std::string& path;
    int result;      // the code its revision answered
    bool skipped;    // left as it was: no longer the copy the search listed
    bool atRestart;  // revised, waiting beside the installed font for the restart
};

// Told as each font's turn ends.
using FontTurnReport = std::function<void(const FontTurn& turn)>;

// Revises the fonts at `paths` in list order, each with a fresh COpenTypeManager on `resources`
// and `targets`, reporting progress to `callback` with `context` (the font's index and the number
// of fonts given) and each font's end to `turnReport` (when set). A copy that is no longer what
// the search listed is skipped and the loop goes on; any other code but kReviseOk ends it, the
// fonts after it untouched.
RevisionRun ReviseFontsInTurn(const std::vector<std::string>& paths,
                              const CResourceProvider& resources, const CTargetFontLookup& targets,
                              RevisionProgressCallback callback, void* context,
                              const FontTurnReport& turnReport = {});

}  // namespace tovrel
