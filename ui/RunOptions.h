#pragma once
// The command line of tovrel: how much of the run is shown, what happens about the restart after
// a revision, where the run's log goes. Administrators know two spellings: on Windows "/quiet",
// "/norestart", "/log FILE" (any case, "-" in place of "/"); elsewhere "--quiet",
// "--no-restart", "--log FILE".

#include <optional>
#include <string>
#include <vector>

namespace tovrel {

// How much of the run is shown.
enum class DisplayMode {
    kFull,     // every dialog, as a person runs the program
    kPassive,  // the search and progress dialogs only; every question answered with going on
    kQuiet,    // no window at all; every question answered with going on
    kCheck,    // search and identification only: nothing shown, nothing changed
};

// What happens about the restart after a successful revision.
enum class RestartMode {
    kPrompt,  // the question of the restart dialog; unattended, nobody answers it: no restart
    kNever,   // no question, no restart
    kForce,   // no question: the restart is asked for at once
};

// The two spellings of the options.
enum class OptionStyle {
    kWindows,  // "/quiet", "-Quiet", "/log FILE"; "--help" and "--version" too
    kPosix,    // "--quiet", "--log FILE" or "--log=FILE"
};

// The style of the system the program was built for.
OptionStyle NativeOptionStyle();

struct RunOptions {
    DisplayMode display = DisplayMode::kFull;
    RestartMode restart = RestartMode::kPrompt;
    std::string logPath;  // empty: no log
    bool help = false;
    bool version = false;
};

// The options of `arguments` (without the program's name) in `style`. Nothing, with a one-line
// reason in *error, for an unknown option, an operand, a missing log file name, two display
// modes or two restart modes that disagree.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& arguments,
                                          OptionStyle style, std::string* error);

// The options as the command line would spell them in `style`, for the log ("/quiet
// /norestart"); empty for the defaults.
std::string DescribeRunOptions(const RunOptions& options, OptionStyle style);

}  // namespace tovrel
