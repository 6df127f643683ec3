// What only POSIX systems have: pipes, symbolic and hard links.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/Files.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"

namespace tovrel {

TEST(FilesPosixTest, ReadWholeFileRefusesAPipe) {
    CScratchFolder folder;
    // Nobody opens the pipe for writing, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
    std::vector<uint8_t> untouched = {1, 2, 3};
    EXPECT_EQ(ReadWholeFile(folder.File("pipe"), &untouched), 0);
    // A refusal leaves the caller's buffer as it was.
    EXPECT_EQ(untouched, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(FilesPosixTest, ReplaceFileReplacesALinkItselfNotItsTarget) {
    CScratchFolder folder;
    WriteTestFile(folder.File("target"), {9});
    ASSERT_EQ(symlink(folder.File("target").c_str(), folder.File("link").c_str()), 0);
    WriteTestFile(folder.File("new"), {2});
    // Renaming works on the name "link" itself, so that name becomes an ordinary file holding 2
    // while the target keeps its 9.
    ASSERT_EQ(RenameReplacing(folder.File("new"), folder.File("link")), 1);
    EXPECT_EQ(ReadTestFile(folder.File("target")), (std::vector<uint8_t>{9}));
    EXPECT_EQ(ReadTestFile(folder.File("link")), (std::vector<uint8_t>{2}));
}

TEST(FilesPosixTest, FileIdentityIsTheSameThroughHardAndSymbolicLinks) {
    CScratchFolder folder;
    WriteTestFile(folder.File("a"), {1});
    ASSERT_EQ(link(folder.File("a").c_str(), folder.File("hard").c_str()), 0);
    ASSERT_EQ(symlink(folder.File("a").c_str(), folder.File("soft").c_str()), 0);
    auto a = GetFileIdentity(folder.File("a"));
    // Needed before the comparisons, because two missing identities would compare equal. A hard
    // link is a second name for the same file, whereas the symbolic link has to be followed to
    // reach it.
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(GetFileIdentity(folder.File("hard")), a);
    EXPECT_EQ(GetFileIdentity(folder.File("soft")), a);
}

}  // namespace tovrel
