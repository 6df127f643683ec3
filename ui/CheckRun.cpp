/*
 * Searches for copies of old releases and reports them without revising any. The package and its
 * target fonts are checked first, because a search with no targets would find nothing and look
 * like success.
 */
#include "ui/CheckRun.h"

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "resources/ResourceIds.h"
#include "ui/RunReport.h"

namespace tovrel {

namespace {

RunOutcome SearchOldReleases(SystemServices& services, const RunSettings& run, std::FILE* listing) {
    if (!IsPackageComplete(*GetResFileCtrl())) {
        LogMessage(IDS_PACKAGE_UNREADABLE, run);
        return RunOutcome::kFailed;
    }
    CFolderCheckCtrl& catalogue = *GetFolderCheckCtrl();
    LogPackage(catalogue, run);
    if (catalogue.m_targetFonts.empty()) {
        LogMessage(IDS_NO_TARGET_FONT, run);
        return RunOutcome::kFailed;
    }
    // The drive provider is moved out of `services`, so it serves this one search.
    if (services.drives) catalogue.SetDriveProvider(std::move(services.drives));
    if (run.log != nullptr) catalogue.SetSearchEventReport(&LogSearchEvent, run.log);
    // A search without the drive list cannot say that nothing is left.
    if (catalogue.Search(nullptr, nullptr) == 0) {
        run.Log("check: the drive list could not be read");
        return RunOutcome::kFailed;
    }
    for (const auto& found : catalogue.m_foundFonts) {
        run.Log("check: old release left: " + found->filePath);
        // The listing gets bare paths, one a line, while the log gets them with a prefix.
        if (listing != nullptr) std::fprintf(listing, "%s\n", found->filePath.c_str());
    }
    run.Log("check: " + std::to_string(catalogue.m_foundFonts.size()) +
            " copies of an old release left");
    return catalogue.m_foundFonts.empty() ? RunOutcome::kNoOldReleaseLeft
                                          : RunOutcome::kOldReleasesLeft;
}

}  // namespace

RunOutcome RunCheck(SystemServices& services, const RunSettings& run, std::FILE* listing) {
    // The search is a function of its own so that its early returns also pass through the releases
    // below. The outcome is held by value and does not depend on the released objects.
    const RunOutcome outcome = SearchOldReleases(services, run, listing);
    ReleaseFolderCheckCtrl();
    ReleaseResFileCtrl();
    return outcome;
}

}  // namespace tovrel
