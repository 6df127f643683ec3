// The command line in both spellings, and the exit codes each outcome gives.
#include <gtest/gtest.h>

#include <set>

#include "ui/RunOptions.h"
#include "ui/RunOutcome.h"

namespace tovrel {
namespace {

// Short names that keep each row of the tables below readable.
constexpr auto W = OptionStyle::kWindows;
constexpr auto P = OptionStyle::kPosix;
constexpr auto kFull = DisplayMode::kFull;
constexpr auto kQuiet = DisplayMode::kQuiet;
constexpr auto kPassive = DisplayMode::kPassive;
constexpr auto kCheck = DisplayMode::kCheck;
constexpr auto kPrompt = RestartMode::kPrompt;
constexpr auto kNever = RestartMode::kNever;
constexpr auto kForce = RestartMode::kForce;

// Each row is parsed and then described again. The description uses the style's plain spelling
// whatever was typed ("-QUIET" gives "/quiet") and leaves out the log path and whatever equals the
// default, so "/promptrestart" adds nothing.
TEST(RunOptionsTest, AcceptedCommandLines) {
    struct Case {
        OptionStyle style;
        std::vector<std::string> arguments;
        DisplayMode display;
        RestartMode restart;
        std::string logPath;
        std::string described;
    };
    // The Windows style takes "/" or "-" and ignores case. Giving the same option twice is
    // accepted, as with "/quiet" here. The POSIX style also takes the log path after an equals
    // sign.
    const Case cases[] = {
        {W, {}, kFull, kPrompt, "", ""},
        {P, {}, kFull, kPrompt, "", ""},
        {W,
         {"/quiet", "/norestart", "/log", "C:\\logs\\tovrel.log"},
         kQuiet,
         kNever,
         "C:\\logs\\tovrel.log",
         "/quiet /norestart"},
        {W, {"-QUIET", "-NoRestart"}, kQuiet, kNever, "", "/quiet /norestart"},
        {W, {"/Passive", "/ForceRestart"}, kPassive, kForce, "", "/passive /forcerestart"},
        {W, {"/check", "/LOG", "x y.log"}, kCheck, kPrompt, "x y.log", "/check"},
        {W, {"/promptrestart", "/quiet", "/quiet"}, kQuiet, kPrompt, "", "/quiet"},
        {P,
         {"--quiet", "--no-restart", "--log", "/var/log/tovrel.log"},
         kQuiet,
         kNever,
         "/var/log/tovrel.log",
         "--quiet --no-restart"},
        {P,
         {"--passive", "--force-restart", "--log=run.log"},
         kPassive,
         kForce,
         "run.log",
         "--passive --force-restart"},
        {P, {"--check"}, kCheck, kPrompt, "", "--check"},
        {P, {"--prompt-restart"}, kFull, kPrompt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        std::string error;
        const std::optional<RunOptions> options = ParseRunOptions(c.arguments, c.style, &error);
        // Must stop the test on a refusal, since the options are read through the pointer from
        // here on; the parser's message then says why.
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->display, c.display);
        EXPECT_EQ(options->restart, c.restart);
        EXPECT_EQ(options->logPath, c.logPath);
        EXPECT_FALSE(options->help || options->version);
        EXPECT_EQ(DescribeRunOptions(*options, c.style), c.described);
    }
}

TEST(RunOptionsTest, HelpAndVersionStandAlone) {
    // The Windows style also takes the POSIX spelling of help, so a user who doesn't know the
    // style yet still gets there.
    const std::pair<OptionStyle, std::vector<std::string>> helps[] = {
        {W, {"/?"}}, {W, {"--help"}}, {W, {"-HELP"}}, {P, {"--help"}}};
    for (const auto& [style, arguments] : helps) {
        std::string error;
        const auto options = ParseRunOptions(arguments, style, &error);
        ASSERT_TRUE(options) << arguments[0];
        EXPECT_TRUE(options->help) << arguments[0];
    }
    std::string error;
    EXPECT_TRUE(ParseRunOptions({"--version"}, P, &error)->version);
    // Help and version are refused beside any other option tried here, even beside each other.
    EXPECT_FALSE(ParseRunOptions({"--help", "--version"}, P, &error));
    EXPECT_FALSE(ParseRunOptions({"/quiet", "/?"}, W, &error));
}

TEST(RunOptionsTest, RefusedCommandLines) {
    // The rows cover unknown options, the spelling of the other style, a value where none belongs,
    // a log option without a path, and two options that contradict each other. The last kind is
    // refused and not settled by letting the later one win.
    const std::pair<OptionStyle, std::vector<std::string>> cases[] = {
        {P, {"-x"}},
        {P, {"C:\\"}},
        {P, {"/quiet"}},   // a Windows spelling is a file name here
        {P, {"--Quiet"}},  // options are spelled exactly here
        {P, {"--norestart"}},
        {P, {"--quiet=yes"}},
        {P, {"--log"}},
        {P, {"--log="}},
        {P, {"--quiet", "--passive"}},
        {P, {"--no-restart", "--force-restart"}},
        {W, {"/quiet", "/check"}},
        {W, {"/log"}},
        {W, {"quiet"}},
        {W, {"/no-restart"}},
        {W, {"/forcerestart", "/norestart"}},
    };
    for (const auto& [style, arguments] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        std::string error;
        EXPECT_FALSE(ParseRunOptions(arguments, style, &error));
        // A refusal must always explain itself, and in a single line.
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(RunOutcomeTest, ExitCodesOnEachSystem) {
    struct Case {
        RunOutcome outcome;
        int windows;
        int posix;
    };
    const Case cases[] = {
        {RunOutcome::kDone, 0, 0},
        {RunOutcome::kNoOldReleaseLeft, 0, 0},
        {RunOutcome::kOldReleasesLeft, 1, 1},
        {RunOutcome::kWrongCommandLine, 1639, 2},
        {RunOutcome::kFailed, 1603, 3},
        {RunOutcome::kStoppedByUser, 1602, 4},
        {RunOutcome::kAnotherCopyRunning, 1618, 5},
        {RunOutcome::kUnsupportedSystem, 1633, 6},
        {RunOutcome::kNotAdministrator, 740, 7},
        {RunOutcome::kRestartNeeded, 3010, 10},
        {RunOutcome::kRestartStarted, 1641, 11},
    };
    // Sets drop duplicates, so their sizes tell whether the codes differ. 1603 and 1602 leave 67
    // and 66 as low bytes; two codes with the same low byte would make the first set smaller than
    // the second.
    std::set<int> windowsLowBytes, posixCodes;
    for (const Case& c : cases) {
        EXPECT_EQ(ExitCodeOf(c.outcome, W), c.windows) << c.windows;
        EXPECT_EQ(ExitCodeOf(c.outcome, P), c.posix) << c.posix;
        // Where only the low byte of a status comes through (a Windows program run from a POSIX
        // system), the Windows codes still tell every outcome apart, and only success is 0.
        EXPECT_EQ(c.windows % 256 == 0, c.windows == 0) << c.windows;
        if (c.windows != 0) windowsLowBytes.insert(c.windows % 256);
        if (c.posix != 0) posixCodes.insert(c.posix);
        // The two spaces mark the end of the code in the table, so 1 is not taken as found at the
        // start of 1639.
        const std::string row = std::to_string(c.windows) + "  ";
        EXPECT_NE(ExitCodeTable(W).find(row), std::string::npos) << row;
    }
    EXPECT_EQ(windowsLowBytes.size(), posixCodes.size());
    // Two outcomes share the code 0 and are left out of the sets: 11 rows less 2 makes 9 different
    // codes. A new outcome that also ends with 0 needs this number changed.
    EXPECT_EQ(posixCodes.size(), std::size(cases) - 2);
}

}  // namespace
}  // namespace tovrel
