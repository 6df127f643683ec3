// The program's private temporary folders on Windows: a folder is marked in use while the
// process that made it runs, and the folders of runs that were killed are removed by the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/FolderHandle.h"
#include "platform/PrivateTemporaryFolder.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"

namespace tovrel {

namespace {

TEST(PrivateTemporaryFolderWin32Test, AFolderIsMarkedInUseOnlyWhileItsMarkIsOpen) {
    CScratchFolder scratch;
    CFolderHandle maker;
    CFolderHandle sweeper;
    ASSERT_EQ(maker.OpenFolder(scratch.Path()), 1);
    ASSERT_EQ(sweeper.OpenFolder(scratch.Path()), 1);
    EXPECT_FALSE(sweeper.IsMarkedInUse());  // holding a folder is no mark
    ASSERT_EQ(maker.MarkInUse(), 1);
    EXPECT_TRUE(sweeper.IsMarkedInUse());
    EXPECT_TRUE(maker.IsMarkedInUse());
    maker.Close();
    EXPECT_FALSE(sweeper.IsMarkedInUse());
}

// A folder a killed run left goes with its files when the next process makes its own; one that
// a running process marks stays, and so does anything not named as the program names its
// folders.
TEST(PrivateTemporaryFolderWin32Test, FoldersOfKilledRunsAreRemovedAtTheStartOfTheNext) {
    CScratchFolder temporary;
    CTemporaryFolderOverride override(temporary.Path());
    for (const char* left :
         {"tovrel-0123456789abcdef\\", "tovrel-fedcba9876543210\\", "tovrel-other\\"}) {
        MakeTestFolder(temporary.File(left));
        WriteTestFile(temporary.File(left) + "1700000000042.ini", {1});
    }
    CFolderHandle running;
    ASSERT_EQ(running.OpenFolder(temporary.File("tovrel-fedcba9876543210\\")), 1);
    ASSERT_EQ(running.MarkInUse(), 1);

    const std::string own = PrivateTemporaryFolderPath();
    std::vector<std::string> expected = {"tovrel-fedcba9876543210", "tovrel-other",
                                         own.substr(temporary.Path().size(), 23)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(TestFolderNames(temporary.Path()), expected);
    EXPECT_TRUE(TestFileExists(temporary.File("tovrel-fedcba9876543210\\1700000000042.ini")));
}

}  // namespace

}  // namespace tovrel
