/*
 * Runs real programs through the two runners, one answering an exit status and the other the
 * captured output, and then checks the plan that groups font folders by user. An empty optional
 * stands for every way a run can fail to give an answer. The environment test changes this
 * process's own variables to show that a started program does not inherit them. The parts that
 * switch users or give folders away need root and are skipped without it.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/SystemProgram.h"
#include "platform/posix/FontCacheRefresh.h"
#include "support/ScratchFolder.h"

namespace tovrel {
namespace {

using namespace std::chrono_literals;

TEST(SystemProgramTest, AnswersTheExitStatusOrNothing) {
    EXPECT_EQ(RunSystemProgram("true", {}, 10s), 0);
    EXPECT_EQ(RunSystemProgram("sh", {"-c", "exit 3"}, 10s), 3);
    EXPECT_EQ(RunSystemProgram("tovrel-no-such-program", {}, 10s), std::nullopt);
    // Only the system's program folders are searched: a path is refused.
    EXPECT_EQ(RunSystemProgram("/usr/bin/true", {}, 10s), std::nullopt);
    EXPECT_EQ(RunSystemProgram("./true", {}, 10s), std::nullopt);
}

TEST(SystemProgramTest, AProgramPastItsLimitIsKilled) {
    // The limit is 100 ms against a sleep of 30 seconds; a killed program has no exit status to
    // answer.
    EXPECT_EQ(RunSystemProgram("sleep", {"30"}, 100ms), std::nullopt);
}

TEST(SystemProgramTest, ArgumentsReachTheProgramAsTheyAre) {
    // With sh -c, the word after the script becomes $0 and the next one $1. A shell in between
    // would split the text at the blank or the semicolon, or run $(x); the status is 0 only when
    // it arrives unchanged.
    EXPECT_EQ(RunSystemProgram("sh", {"-c", "test \"$1\" = 'a b;$(x)'", "sh", "a b;$(x)"}, 10s), 0);
}

TEST(SystemProgramTest, OutputIsReadOnlyFromAProgramThatSucceeds) {
    struct Case {
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
        std::chrono::milliseconds limit;
        // Nothing differs from empty text: "true" succeeds with "", while a failed run has no
        // output at all, even if it printed some.
        std::optional<std::string> output;
    };
    // The first case also writes to standard error, which must stay out of the result. The last
    // one closes its output at once, so the end of the output must not be taken for the end of the
    // program.
    const Case cases[] = {
        {"success", "sh", {"-c", "printf 'a\\nb'; echo err >&2"}, 10s, "a\nb"},
        {"no output", "true", {}, 10s, ""},
        {"failure", "sh", {"-c", "echo partial; exit 1"}, 10s, std::nullopt},
        {"no such program", "tovrel-no-such-program", {}, 10s, std::nullopt},
        {"more than the limit allows", "sh", {"-c", "head -c 5000 /dev/zero"}, 10s, std::nullopt},
        {"past the time limit", "sh", {"-c", "echo early; sleep 30"}, 200ms, std::nullopt},
        {"output closed, program still running",
         "sh",
         {"-c", "exec >&-; sleep 30"},
         200ms,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At most 4096 bytes are accepted; the case that writes 5000 gets nothing instead of the
        // first 4096.
        EXPECT_EQ(ReadSystemProgramOutput(c.program, c.arguments, c.limit, 4096), c.output);
    }
}

// An administrator's environment may come from a user (su, sudo -E): a started program gets
// none of it, only the system's program folders and the home of the user it runs as.
TEST(SystemProgramTest, AProgramGetsAFixedEnvironmentAndRunsAsTheUserAsked) {
    const char* ownHome = std::getenv("HOME");
    // Copied because setenv below may invalidate the pointer getenv gave.
    const std::string savedHome = ownHome != nullptr ? ownHome : "";
    setenv("FONTCONFIG_FILE", "/home/someone/fonts.conf", 1);
    setenv("HOME", "/home/someone", 1);
    const std::string home = getpwuid(geteuid())->pw_dir;
    // The whole output is compared, so one inherited variable more, or the two in another order,
    // fails.
    EXPECT_EQ(ReadSystemProgramOutput("env", {}, 10s, 4096),
              "PATH=/usr/bin:/bin:/usr/sbin:/sbin\nHOME=" + home + "\n");
    // Both variables are put back before the skip below, which leaves the test at once.
    unsetenv("FONTCONFIG_FILE");
    setenv("HOME", savedHome.c_str(), 1);
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a program as another user";
    constexpr uint32_t kNobody = 65534;
    const passwd* nobody = getpwuid(kNobody);
    ASSERT_NE(nobody, nullptr);
    // id -G prints every group of the process, so only the user's primary group may remain and
    // none of root's.
    EXPECT_EQ(
        ReadSystemProgramOutput("sh", {"-c", "id -u; id -G; echo \"$HOME\""}, 10s, 4096, kNobody),
        "65534\n" + std::to_string(nobody->pw_gid) + "\n" + nobody->pw_dir + "\n");
    EXPECT_EQ(RunSystemProgram("sh", {"-c", "test \"$(id -u)\" = 65534"}, 10s, kNobody), 0);
}

// fc-cache runs on a user's folder with that user's rights, on the administrator's with the
// administrator's, and on a folder no one user can safely stand for not at all.
TEST(SystemProgramTest, FontCacheOfEachFolderIsRefreshedByTheUserWhoMayChangeIt) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give folders away";
    namespace fs = std::filesystem;
    CScratchFolder scratch;
    const auto folder = [&](const std::string& relative, uid_t owner, unsigned mode) {
        const std::string path = scratch.File(relative);
        fs::create_directories(path);
        EXPECT_EQ(chown(path.c_str(), owner, 0), 0);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        return path;
    };
    // The cases below rest on the scratch folder itself being planned for user 0.
    ASSERT_TRUE(PlanFontCacheRefresh({scratch.Path()}).contains(0)) << "scratch folder not root's";
    const std::string system = folder("system", 0, 0755);
    const std::string user = folder("user", 65534, 0755);
    const std::string below = folder("user/root-owned", 0, 0755);
    const std::string open = folder("open", 0, 0777);
    const std::string other = folder("user/other", 65533, 0755);
    fs::create_directory_symlink(system, scratch.File("link"));
    // Keys are user ids. "below" belongs to root but lies in a folder user 65534 can change, so it
    // goes to that user. "open" is writable by everyone, and "other" has one user's folder inside
    // another's, so neither appears.
    const std::map<uint32_t, std::vector<std::string>> expected = {{0, {system}},
                                                                   {65534, {user, below}}};
    EXPECT_EQ(PlanFontCacheRefresh({system, user, below, open, other, scratch.File("link"),
                                    scratch.File("missing"), "relative"}),
              expected);
}

}  // namespace
}  // namespace tovrel
