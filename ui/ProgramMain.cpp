/*
 * Takes the program from its command line to its exit status. Parsing comes first, and help,
 * version and wrong command lines end there without touching the system services. Otherwise the
 * log is opened, and the display mode decides between the check, which needs no screen, a run on
 * the real screen, and a run on the unattended backend with or without a screen inside it. The
 * services are moved down this path to whichever run is chosen, while the log stays owned by the
 * outermost function until the exit code is written.
 */
#include "ui/ProgramMain.h"

#include <cstdio>

#include "platform/Terminal.h"
#include "ui/CheckRun.h"
#include "ui/ScreenBackend.h"
#include "ui/TovrelApp.h"
#include "ui/UnattendedBackend.h"

namespace tovrel {

namespace {

constexpr const char* kVersion = "tovrel2017 Version 1.0";

std::string Usage(OptionStyle style) {
    const bool windows = style == OptionStyle::kWindows;
    return std::string("usage: tovrel [--help | --version]\n") + "       tovrel " +
           (windows ? "[/quiet | /passive | /check] [/norestart | /promptrestart | "
                      "/forcerestart] [/log FILE]\n"
                    : "[--quiet | --passive | --check] [--no-restart | --prompt-restart | "
                      "--force-restart] [--log FILE]\n");
}

std::string Help(OptionStyle style) {
    const bool windows = style == OptionStyle::kWindows;
    // Each spelling is padded to the longest of its style, 14 characters for "/promptrestart" and
    // 16 for "--prompt-restart", so that the descriptions line up. A new or longer option needs
    // the same width.
    const std::string quiet = windows ? "/quiet        " : "--quiet         ";
    const std::string passive = windows ? "/passive      " : "--passive       ";
    const std::string check = windows ? "/check        " : "--check         ";
    const std::string never = windows ? "/norestart    " : "--no-restart    ";
    const std::string prompt = windows ? "/promptrestart" : "--prompt-restart";
    const std::string force = windows ? "/forcerestart " : "--force-restart ";
    const std::string log = windows ? "/log FILE     " : "--log FILE      ";
    return Usage(style) +
           "\n"
           "Revises the installed copies of the fonts that its built-in update package names.\n"
           "It searches every fixed drive for copies of those fonts, lists the copies that are\n"
           "exactly the release a patch was made for, and on confirmation revises each of them in\n"
           "place.\n"
           "\n"
           "  --help     show this text and exit\n"
           "  --version  show the program's version and exit\n"
           "\n"
           "Without options every dialog asks the user. For runs without anyone at the screen:\n"
           "  " +
           quiet +
           "  no window at all: the search and every copy found revised\n"
           "  " +
           passive +
           "  the search and progress dialogs only, nothing to press\n"
           "  " +
           check +
           "  search only: list the copies still to revise, change nothing\n"
           "  " +
           never +
           "  no restart, and no question about it\n"
           "  " +
           prompt +
           "  ask whether to restart (the default; unattended: no restart)\n"
           "  " +
           force +
           "  restart after a successful revision, without asking\n"
           "  " +
           log +
           "  append one line per event to FILE (UTF-8)\n"
           "\n" +
           ExitCodeTable(style) + "\n";
}

// The screen the unattended backend shows the search and progress on in a passive run, or the
// whole run in a run with dialogs; null when there is none, with the reason in *error.
std::unique_ptr<CDialogBackend> OpenScreen(const ScreenWrapper& wrapScreen, std::string* error) {
    std::unique_ptr<CDialogBackend> screen = OpenScreenBackend(error);
    // The wrapper is applied only to a screen that opened, so it is never handed null, and an
    // empty wrapper leaves the screen as it is.
    if (screen && wrapScreen) screen = wrapScreen(std::move(screen));
    return screen;
}

// Runs the application on `screen` until the main dialog has closed.
RunOutcome RunApplication(std::unique_ptr<CDialogBackend> screen, SystemServices services,
                          const RunSettings& run) {
    // The backend is installed before the application is built and removed only after the inner
    // block has destroyed it, so the application never outlives the backend it shows its dialogs
    // on.
    InstallDialogBackend(std::move(screen));
    RunOutcome outcome;
    {
        CTovrelApp app(std::move(services), run);
        app.InitInstance();
        app.ExitInstance();
        // Read inside the block, because the application is gone at its end.
        outcome = app.Outcome();
    }
    // Closes the windows or gives the terminal back.
    InstallDialogBackend(nullptr);
    return outcome;
}

RunOutcome Run(const RunOptions& options, SystemServices services, const ScreenWrapper& wrapScreen,
               const RunSettings& run) {
    // The check returns before any screen is opened or backend installed, so it also works where
    // there is no display.
    if (options.display == DisplayMode::kCheck) return RunCheck(services, run, stdout);
    std::string error;
    std::unique_ptr<CDialogBackend> screen;
    // A quiet run does not even try to open a screen, which leaves both the screen and the error
    // empty.
    if (options.display != DisplayMode::kQuiet) screen = OpenScreen(wrapScreen, &error);
    // With dialogs somebody has to answer, so a missing screen ends the run as failed: 1603 in the
    // Windows style, 3 in the other.
    if (options.display == DisplayMode::kFull) {
        if (!screen) {
            std::fprintf(stderr, "tovrel: %s\n", error.c_str());
            run.Log("no screen for the dialogs: " + error);
            return RunOutcome::kFailed;
        }
        return RunApplication(std::move(screen), std::move(services), run);
    }
    // A passive run only shows things, so it goes on without a screen just as a quiet run does,
    // and the log alone tells why nothing appeared.
    if (options.display == DisplayMode::kPassive && !screen) {
        run.Log("no screen for the progress dialogs (" + error + "): nothing is shown");
    }
    // The screen is null here for a quiet run and for a passive run that found none.
    return RunApplication(std::make_unique<CUnattendedBackend>(std::move(screen)),
                          std::move(services), run);
}

}  // namespace

int RunTovrelProgram(const std::vector<std::string>& arguments, SystemServices services,
                     const ScreenWrapper& wrapScreen) {
    const OptionStyle style = NativeOptionStyle();
    // Drops the program's name. An empty vector has no name to skip, and begin() + 1 would then
    // lie beyond its end.
    const std::vector<std::string> given(arguments.begin() + (arguments.empty() ? 0 : 1),
                                         arguments.end());
    // Has to come before the first output below. A start without arguments skips it.
    if (!given.empty()) ConnectStandardStreamsToParentConsole();
    std::string error;
    const std::optional<RunOptions> options = ParseRunOptions(given, style, &error);
    if (!options) {
        std::fprintf(stderr, "tovrel: %s\n%s", error.c_str(), Usage(style).c_str());
        return ExitCodeOf(RunOutcome::kWrongCommandLine, style);
    }
    if (options->help) {
        std::fputs(Help(style).c_str(), stdout);
        std::fputs(ScreenHelpText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", kVersion);
        return 0;
    }
    CRunLog log;
    // Opened before anything is searched or revised, so a run that was asked for a log never
    // starts without one.
    if (!options->logPath.empty() && !log.Open(options->logPath)) {
        std::fprintf(stderr, "tovrel: %s: the log cannot be opened to append to\n",
                     options->logPath.c_str());
        return ExitCodeOf(RunOutcome::kFailed, style);
    }
    // Only borrows the log, which is declared first and so is still open for the exit code line
    // after the run has returned.
    RunSettings run{options->restart, log.IsOpen() ? &log : nullptr};
    const std::string described = DescribeRunOptions(*options, style);
    // The description leaves out the log file, so a run given nothing but "/log FILE" begins with
    // "start: tovrel2017 Version 1.0, options: none".
    run.Log(std::string("start: ") + kVersion +
            ", options: " + (described.empty() ? "none" : described));
    // The services are moved away here and must not be used after this line.
    const int code = ExitCodeOf(Run(*options, std::move(services), wrapScreen, run), style);
    run.Log("exit code " + std::to_string(code));
    return code;
}

}  // namespace tovrel
