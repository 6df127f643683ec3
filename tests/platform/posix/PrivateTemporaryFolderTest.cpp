#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>

#include "platform/FolderHandle.h"
#include "platform/NewFile.h"
#include "platform/PrivateTemporaryFolder.h"
#include "platform/ProfileReader.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"

namespace tovrel {
namespace {

// Runs `work` in a child process that then ends normally (std::exit, so what a process does at
// its end is done); answers its exit status, -1 when it did not exit.
int InChildThatExits(const std::function<int()>& work) {
    const pid_t child = fork();
    if (child == 0) std::exit(work());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Makes a kept temporary file; 0 when it cannot.
int KeepTemporaryFile() {
    CNewFile file;
    return file.CreateTemporary(".ini", FileAccess::OwnerOnly) && file.Keep() ? 1 : 0;
}

}  // namespace

TEST(PrivateTemporaryFolderTest, IsAnOwnerOnlyFolderOfUnforeseeableNameInsideTheTemporaryFolder) {
    CScratchFolder temporary;
    CTemporaryFolderOverride override(temporary.Path());
    const std::string folder = PrivateTemporaryFolderPath();
    ASSERT_EQ(folder.rfind(temporary.Path(), 0), 0u) << folder;
    EXPECT_TRUE(std::regex_match(folder.substr(temporary.Path().size()),
                                 std::regex("tovrel-[0-9a-f]{16}/")))
        << folder;
    struct stat info {};
    ASSERT_EQ(lstat(folder.substr(0, folder.size() - 1).c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(PrivateTemporaryFolderPath(), folder);

    // Gone meanwhile: made again, under another name.
    std::filesystem::remove(folder);
    const std::string again = PrivateTemporaryFolderPath();
    EXPECT_NE(again, folder);
    EXPECT_TRUE(std::filesystem::is_directory(again));
}

TEST(PrivateTemporaryFolderTest, NoneWhereTheTemporaryFolderTakesNoFolder) {
    CScratchFolder scratch;
    WriteTestFile(scratch.File("plain"), {1});
    for (const char* folder : {"missing/", "plain/"}) {
        SCOPED_TRACE(folder);
        CTemporaryFolderOverride override(scratch.File(folder));
        EXPECT_EQ(PrivateTemporaryFolder(), nullptr);
    }
}

// A temporary folder in which another user can put or move names (an administrator's $TMPDIR
// inherited from a user) gives way to the system's.
TEST(PrivateTemporaryFolderTest, UsesOnlyATemporaryFolderNoOtherUserCanMeddleWith) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give folders away";
    constexpr uid_t kOtherUser = 65534;
    const struct {
        const char* what;
        uid_t owner;
        unsigned mode;
        bool used;
    } cases[] = {
        {"the administrator's", 0, 0755, true},
        {"the administrator's, everyone's with the sticky bit", 0, 01777, true},
        {"the administrator's, everyone's", 0, 0777, false},
        {"the administrator's, its group's", 0, 0775, false},
        {"another user's", kOtherUser, 0700, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        CScratchFolder scratch;
        const std::string temporary = scratch.File("tmp/");
        MakeTestFolder(temporary);
        ASSERT_EQ(chown(temporary.c_str(), each.owner, 0), 0);
        ASSERT_EQ(chmod(temporary.c_str(), each.mode), 0);
        CTemporaryFolderOverride override(temporary);
        const std::string folder = PrivateTemporaryFolderPath();
        EXPECT_EQ(folder.starts_with(temporary), each.used) << folder;
        EXPECT_EQ(std::regex_match(folder, std::regex("/tmp/tovrel-[0-9a-f]{16}/")), !each.used)
            << folder;
    }
}

// Every file of the private folder is made, read and removed in the folder opened when it was
// made, and so is the folder's removal at the end: the folder's path re-pointed at another
// folder meanwhile has nothing there read, written or removed.
TEST(PrivateTemporaryFolderTest, EveryUseStaysInTheFolderMadeWhenItsPathIsRepointed) {
    CScratchFolder temporary;
    CScratchFolder elsewhere;
    WriteTestFile(elsewhere.File("precious"), {'p'});
    WriteTestFile(elsewhere.File("1.ini"), {'[', 'A', ']', '\n', 'K', '=', 'x', '\n'});
    CTemporaryFolderOverride override(temporary.Path());
    const int status = InChildThatExits([&] {
        const std::string folder = PrivateTemporaryFolderPath();
        const std::string moved = temporary.File("moved");
        std::filesystem::rename(folder, moved);
        std::filesystem::create_directory_symlink(elsewhere.Path(),
                                                  folder.substr(0, folder.size() - 1));
        CNewFile ini;
        const std::vector<uint8_t> text = {'[', 'A', ']', '\n', 'K', '=', 'v', '\n'};
        if (!ini.CreateTemporary(".ini", FileAccess::OwnerOnly) || !ini.Write(text) ||
            !ini.Keep()) {
            return 1;
        }
        std::string value;
        if (CProfileReader(*ini.Folder(), ini.Name()).ReadString("A", "K", "", 10, &value) != 1 ||
            value != "v" || TestFolderNames(moved).size() != 1) {
            return 2;
        }
        if (RemovePrivateTemporaryFile(ini.Path()) != 1 || !TestFolderNames(moved).empty()) {
            return 3;
        }
        return KeepTemporaryFile() == 1 && TestFolderNames(moved).size() == 1 ? 0 : 4;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(TestFolderNames(elsewhere.Path()), (std::vector<std::string>{"1.ini", "precious"}));
    EXPECT_TRUE(TestFolderNames(temporary.File("moved")).empty());  // its file removed at the end
}

// The process that made the folder removes it, with the files left in it, when it ends; a child
// forked from it ends without touching it.
TEST(PrivateTemporaryFolderTest, RemovedWithItsFilesWhenTheProcessThatMadeItEnds) {
    CScratchFolder temporary;
    CTemporaryFolderOverride override(temporary.Path());
    ASSERT_EQ(InChildThatExits([] { return KeepTemporaryFile(); }), 1);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));

    ASSERT_EQ(KeepTemporaryFile(), 1);
    const std::string folder = PrivateTemporaryFolderPath();
    ASSERT_EQ(InChildThatExits([] { return 0; }), 0);
    EXPECT_FALSE(std::filesystem::is_empty(folder));
}

// A private folder whose maker was killed is removed, with its files, when the next process
// makes its own there; one whose maker still runs stays, and so does anything not named as the
// program names its folders.
TEST(PrivateTemporaryFolderTest, FoldersOfKilledRunsAreRemovedAtTheStartOfTheNext) {
    CScratchFolder temporary;
    CTemporaryFolderOverride override(temporary.Path());
    // A running maker, stopped between making its folder and ending.
    int toChild[2];
    int fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    const pid_t child = fork();
    if (child == 0) {
        const int made = KeepTemporaryFile();
        char signal = static_cast<char>(made);
        (void)!write(fromChild[1], &signal, 1);
        (void)!read(toChild[0], &signal, 1);
        std::_Exit(0);  // as if killed: nothing removed
    }
    char made = 0;
    ASSERT_EQ(read(fromChild[0], &made, 1), 1);
    ASSERT_EQ(made, 1);
    const std::vector<std::string> names = TestFolderNames(temporary.Path());
    ASSERT_EQ(names.size(), 1u);
    const std::string running = names[0];
    for (const char* left : {"tovrel-0123456789abcdef/", "tovrel-other/"}) {
        MakeTestFolder(temporary.File(left));
        WriteTestFile(temporary.File(left) + "1700000000042.ini", {1});
    }

    const std::string own = PrivateTemporaryFolderPath();
    std::vector<std::string> expected = {running, "tovrel-other",
                                         own.substr(temporary.Path().size(), 23)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TestFolderNames(temporary.Path()), expected);

    (void)!write(toChild[1], &made, 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    for (int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(end);
}

// Processes that start together in one temporary folder each clear away what killed runs left
// there while the others make their own folders: every one of them still gets a folder and
// keeps it.
TEST(PrivateTemporaryFolderTest, ProcessesStartingTogetherEachKeepAFolderOfTheirOwn) {
    CScratchFolder temporary;
    CTemporaryFolderOverride override(temporary.Path());
    constexpr int kRounds = 50;
    constexpr int kProcessesTogether = 12;
    int failed = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<pid_t> started;
        for (int i = 0; i < kProcessesTogether; ++i) {
            const pid_t child = fork();
            if (child == 0) std::exit(KeepTemporaryFile() == 1 ? 0 : 1);
            started.push_back(child);
        }
        for (pid_t child : started) {
            int status = 0;
            if (waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
                WEXITSTATUS(status) != 0) {
                ++failed;
            }
        }
    }
    EXPECT_EQ(failed, 0) << "of " << kRounds * kProcessesTogether << " processes";
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
}

}  // namespace tovrel
