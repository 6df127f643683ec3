/*
 * Turns what the flow learns into log lines and run outcomes. The log functions build their text
 * and hand it to RunSettings::Log, which drops it when the run has no log, so callers need no test
 * of their own. The two outcome functions are plain mappings: they return a value and leave it to
 * the caller to store it in the run's settings.
 */
#include "ui/RunReport.h"

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "ui/FormatMessageText.h"

namespace tovrel {

bool IsPackageComplete(const CResFileCtrl& manifest) {
    // Equality alone would accept 0 and 0, a manifest that yielded nothing, so both counts must
    // also be nonzero. 5 against 4 fails too: one missing entry makes the package incomplete.
    return manifest.m_maxNum != 0 && manifest.m_count != 0 && manifest.m_maxNum == manifest.m_count;
}

void LogPackage(const CFolderCheckCtrl& catalogue, const RunSettings& run) {
    run.Log("package: " + std::to_string(catalogue.m_targetFonts.size()) + " fonts");
    for (const auto& target : catalogue.m_targetFonts) {
        run.Log("package font: " + target->fontFileName + " (" + target->fontFullName + ")");
    }
}

void LogEnvironment(EnvironmentCode code, const RunSettings& run) {
    // Stays empty for a value that no case names; the line then ends in "()" but still carries the
    // number.
    const char* meaning = "";
    switch (code) {
        case EnvironmentCode::kOsXpGeneration:
        case EnvironmentCode::kOsCurrent:
            meaning = "system supported, administrator rights";
            break;
        case EnvironmentCode::kOsQueryFailed:
            meaning = "the system's version could not be read";
            break;
        case EnvironmentCode::kOsTooOld:
        case EnvironmentCode::kOsUnsupported:
            meaning = "system not supported";
            break;
        case EnvironmentCode::kNotAdministrator:
            meaning = "administrator rights missing";
            break;
    }
    run.Log("environment check: " + std::to_string(static_cast<int>(code)) + " (" + meaning + ")");
}

void LogMessage(int stringId, const RunSettings& run) {
    run.Log("message: " + LoadResourceString(stringId));
}

void LogRevision(const std::string& path, int result, bool atRestart, const RunSettings& run) {
    // A pending restart takes precedence over the description of `result`; the number itself is
    // logged either way.
    const std::string outcome =
        atRestart ? "revised and verified beside the installed font, which the system holds; it "
                    "takes the font's place at the restart"
                  : DescribeRevisionResult(static_cast<RevisionResult>(result));
    run.Log("revise: " + path + ": result " + std::to_string(result) + " (" + outcome + ")");
}

void LogSkippedCopy(const std::string& path, const RunSettings& run) {
    run.Log("skipped: " + path + ": no longer the copy the search listed; left as it was");
}

RunOutcome OutcomeOfEnvironment(EnvironmentCode code) {
    switch (code) {
        case EnvironmentCode::kOsXpGeneration:
        case EnvironmentCode::kOsCurrent:
            return RunOutcome::kDone;
        case EnvironmentCode::kOsTooOld:
        case EnvironmentCode::kOsUnsupported:
            return RunOutcome::kUnsupportedSystem;
        case EnvironmentCode::kNotAdministrator:
            return RunOutcome::kNotAdministrator;
        // Shares the final return with values no case names, so an unknown code counts as a
        // failure, not as done.
        case EnvironmentCode::kOsQueryFailed:
            break;
    }
    return RunOutcome::kFailed;
}

RunOutcome OutcomeOfRevision(int result) {
    if (result == kReviseOk) return RunOutcome::kDone;
    return result == kReviseStopped ? RunOutcome::kStoppedByUser : RunOutcome::kFailed;
}

}  // namespace tovrel
