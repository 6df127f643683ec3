/*
 * Answers the exit status for an outcome and prints the same codes for the help text, both from
 * one table, so the two cannot disagree. The style picks the column. Different outcomes may share
 * a code, as the two rows with 0 do.
 */
#include "ui/RunOutcome.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace tovrel {

namespace {

struct ExitCodeRow {
    RunOutcome outcome;
    int windowsCode;  // the installer code deployment tools know
    // Has to stay below 256, because a POSIX parent normally sees only the low 8 bits: 1603 would
    // arrive as 67.
    int posixCode;
    std::string_view meaning;
};

// The check's two answers are the same everywhere: the rule an administrator writes for
// "this machine still needs the program" is "exit code 1".
constexpr std::array<ExitCodeRow, 11> kExitCodes{{
    {RunOutcome::kDone, 0, 0, "done, nothing to restart (also: no copy found)"},
    {RunOutcome::kNoOldReleaseLeft, 0, 0, "check: no copy of an old release is left"},
    {RunOutcome::kOldReleasesLeft, 1, 1, "check: copies of an old release are left (listed)"},
    {RunOutcome::kWrongCommandLine, 1639, 2, "wrong command line"},
    {RunOutcome::kFailed, 1603, 3,
     "a revision failed (result code in the log), or the run could not start"},
    {RunOutcome::kStoppedByUser, 1602, 4, "stopped by the user"},
    {RunOutcome::kAnotherCopyRunning, 1618, 5, "another copy of the program is running"},
    {RunOutcome::kUnsupportedSystem, 1633, 6, "system not supported"},
    {RunOutcome::kNotAdministrator, 740, 7, "administrator rights missing"},
    {RunOutcome::kRestartNeeded, 3010, 10, "done, a restart is needed (not restarted)"},
    {RunOutcome::kRestartStarted, 1641, 11, "done, the restart was started"},
}};

}  // namespace

int ExitCodeOf(RunOutcome outcome, OptionStyle style) {
    for (const ExitCodeRow& row : kExitCodes) {
        if (row.outcome == outcome) {
            return style == OptionStyle::kWindows ? row.windowsCode : row.posixCode;
        }
    }
    // An outcome without a row counts as a failure. The row for kFailed must stay in the table, or
    // this call would never end.
    return ExitCodeOf(RunOutcome::kFailed, style);
}

std::string ExitCodeTable(OptionStyle style) {
    std::string table = "Exit codes:\n";
    for (const ExitCodeRow& row : kExitCodes) {
        char code[16];
        // Six columns and two spaces turn 3010 into "  3010  ", 8 characters and the terminator,
        // which fits the buffer.
        std::snprintf(code, sizeof code, "%6d  ",
                      style == OptionStyle::kWindows ? row.windowsCode : row.posixCode);
        table += code;
        table += row.meaning;
        table += '\n';
    }
    return table;
}

}  // namespace tovrel
