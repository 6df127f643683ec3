#pragma once
// The flow's lines in the run's log, the outcomes its steps come to, and the package test both
// flows begin with. Shared by the main dialog and the check, so that both write the same lines.

#include <string>

#include "engine/RevisionResult.h"
#include "system/EnvironmentChecks.h"
#include "ui/RunSettings.h"

namespace tovrel {

class CFolderCheckCtrl;
class CResFileCtrl;

// The manifest declares its font count and every entry loaded.
bool IsPackageComplete(const CResFileCtrl& manifest);

// One line per font of the package: its installed file name and full name.
void LogPackage(const CFolderCheckCtrl& catalogue, const RunSettings& run);

// The environment check's answer, with its code.
void LogEnvironment(EnvironmentCode code, const RunSettings& run);

// The message with string `stringId` (unformatted: these messages take no argument), as the
// dialog shows it.
void LogMessage(int stringId, const RunSettings& run);

// The result code of the revision of the font at `path`, and whether the revised font takes its
// place only at the restart (the system holds the installed one).
void LogRevision(const std::string& path, int result, bool atRestart, const RunSettings& run);

// A copy left as it was because it is no longer the one the search listed.
void LogSkippedCopy(const std::string& path, const RunSettings& run);

// The outcome of a run that ends because the environment check answered `code`.
RunOutcome OutcomeOfEnvironment(EnvironmentCode code);

// The outcome of a revision loop that ended with `result`, before the restart: done, stopped
// by the user, or failed.
RunOutcome OutcomeOfRevision(int result);

}  // namespace tovrel
