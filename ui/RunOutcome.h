#pragma once
// What a run of tovrel came to, and the exit code that says so to whoever started it: on
// Windows the codes deployment tools already read from installers, elsewhere small numbers
// with the same meanings (a status there is one byte). One table serves the mapping, --help
// and the log.

#include <string>

#include "ui/RunOptions.h"

namespace tovrel {

enum class RunOutcome {
    kDone,                // every copy found was revised, or none was found: nothing to restart
    kRestartNeeded,       // copies were revised; the restart that takes them up did not start
    kRestartStarted,      // copies were revised and the restart was asked for
    kAnotherCopyRunning,  // another copy of the program runs: nothing was done
    kFailed,              // a revision failed (the log has its result code), or the run could
                          // not start (package unreadable, no screen, log not writable)
    kStoppedByUser,       // the user stopped the run
    kUnsupportedSystem,   // the system is not one the program runs on
    kNotAdministrator,    // the user lacks administrator rights
    kWrongCommandLine,    // an option the program does not know
    kNoOldReleaseLeft,    // check: no copy of a release the package revises is left
    kOldReleasesLeft,     // check: some are left (listed)
};

// The exit code of `outcome` on systems whose options are spelled in `style`.
int ExitCodeOf(RunOutcome outcome, OptionStyle style);

// The table of every exit code in `style`, one line each, for --help.
std::string ExitCodeTable(OptionStyle style);

}  // namespace tovrel
