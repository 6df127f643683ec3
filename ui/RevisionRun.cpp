#include "ui/RevisionRun.h"

#include "engine/OpenTypeManager.h"
#include "package/TargetFontLookup.h"
#include "platform/FolderHandle.h"
#include "platform/ReadOnlyFile.h"
#include "resources/ReportTexts.h"

namespace tovrel {

namespace {

// Whether the copy at `path`, which the search accepted, is that copy no more: it is not one
// regular file of one name reached without a link (gone, replaced by a link or a folder, given
// another name), or no longer the release of its target.
bool IsNoLongerListedCopy(const std::string& path, const CTargetFontLookup& targets) {
    CFolderHandle folder;
    CReadOnlyFile file;
    if (!folder.OpenFolderOf(path) || !file.OpenIn(folder, folder.FileName()) ||
        file.Names() != 1) {
        return true;
    }
    const TargetFontInfo* target = targets.FindTargetByPath(path);
    return target != nullptr && !COpenTypeManager().IsRevisionCandidate(path, *target);
}

}  // namespace

int RevisionRun::ClosingResult() const {
    return skippedPaths.empty() ? result : kReviseFontUnusable;
}

const std::string& RevisionRun::ClosingPath() const {
    return skippedPaths.empty() ? failedPath : skippedPaths.front();
}

RevisionRun ReviseFontsInTurn(const std::vector<std::string>& paths,
                              const CResourceProvider& resources, const CTargetFontLookup& targets,
                              RevisionProgressCallback callback, void* context,
                              const FontTurnReport& turnReport) {
    RevisionRun run;
    const int total = static_cast<int>(paths.size());
    for (int i = 0; i < total && run.result == kReviseOk; ++i) {
        const std::string& path = paths[static_cast<size_t>(i)];
        COpenTypeManager manager(resources, targets);
        manager.SetReportTexts(ProgramRevisionTexts());
        const RevisionResult result = manager.ReviseFont(path, callback, context, total, i);
        // One copy someone changed since the search must not keep every other old.
        const bool skipped = result == kReviseFontUnusable && IsNoLongerListedCopy(path, targets);
        if (skipped) {
            run.skippedPaths.push_back(path);
        } else if (result != kReviseOk) {
            run.result = result;
            run.failedPath = path;
        }
        if (turnReport) turnReport({path, result, skipped, manager.replacedAtRestart});
    }
    return run;
}

}  // namespace tovrel
