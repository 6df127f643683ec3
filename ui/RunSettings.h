#pragma once
// What one run of the program was asked to do beyond its dialogs, and what it came to: the
// restart mode, the run's log, and the outcome the exit code reports.

#include <string_view>

#include "system/RunLog.h"
#include "ui/RunOptions.h"
#include "ui/RunOutcome.h"

namespace tovrel {

struct RunSettings {
    RestartMode restart = RestartMode::kPrompt;
    // The run's log, borrowed; null for none.
    CRunLog* log = nullptr;
    // Set by the flow as it goes; a run that ends without saying otherwise is done.
    RunOutcome outcome = RunOutcome::kDone;

    void Log(std::string_view event) const {
        if (log != nullptr) log->Write(event);
    }
};

}  // namespace tovrel
