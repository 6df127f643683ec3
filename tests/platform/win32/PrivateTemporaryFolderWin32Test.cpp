// The program's private temporary folders on Windows: the folders of runs that were killed are
// removed by the next.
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
