#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>

#include "platform/NewFile.h"
#include "platform/PrivateTemporaryFolder.h"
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
    const std::optional<std::string> folder = PrivateTemporaryFolder();
    ASSERT_TRUE(folder.has_value());
    ASSERT_EQ(folder->rfind(temporary.Path(), 0), 0u) << *folder;
    EXPECT_TRUE(std::regex_match(folder->substr(temporary.Path().size()),
                                 std::regex("tovrel-[0-9a-f]{16}/")))
        << *folder;
    struct stat info {};
    ASSERT_EQ(lstat(folder->substr(0, folder->size() - 1).c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(PrivateTemporaryFolder(), folder);

    // Gone meanwhile: made again, under another name.
    std::filesystem::remove(*folder);
    const std::optional<std::string> again = PrivateTemporaryFolder();
    ASSERT_TRUE(again.has_value());
    EXPECT_NE(again, folder);
    EXPECT_TRUE(std::filesystem::is_directory(*again));
}

TEST(PrivateTemporaryFolderTest, NoneWhereTheTemporaryFolderTakesNoFolder) {
    CScratchFolder scratch;
    WriteTestFile(scratch.File("plain"), {1});
    for (const char* folder : {"missing/", "plain/"}) {
        SCOPED_TRACE(folder);
        CTemporaryFolderOverride override(scratch.File(folder));
        EXPECT_EQ(PrivateTemporaryFolder(), std::nullopt);
    }
}

// The process that made the folder removes it, with the files left in it, when it ends; a child
// forked from it ends without touching it.
TEST(PrivateTemporaryFolderTest, RemovedWithItsFilesWhenTheProcessThatMadeItEnds) {
    CScratchFolder temporary;
    CTemporaryFolderOverride override(temporary.Path());
    ASSERT_EQ(InChildThatExits([] { return KeepTemporaryFile(); }), 1);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));

    ASSERT_EQ(KeepTemporaryFile(), 1);
    const std::string folder = PrivateTemporaryFolder().value();
    ASSERT_EQ(InChildThatExits([] { return 0; }), 0);
    EXPECT_FALSE(std::filesystem::is_empty(folder));
}

}  // namespace tovrel
