// What only POSIX systems have: mode bits and symbolic links.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/FolderHandle.h"
#include "platform/WritableFile.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"

namespace tovrel {

TEST(WritableFilePosixTest, OwnerOnlyFileHasMode0600) {
    CScratchFolder folder;
    CWritableFile file;
    ASSERT_EQ(file.CreateExclusive(folder.File("out"), FileAccess::OwnerOnly),
              CWritableFile::CreateResult::Created);
    // No umask is fixed for this test: 0600 has no group or other bits for a usual mask such as
    // 022 to take.
    EXPECT_EQ(TestFilePermissions(folder.File("out")), 0600u);
}

TEST(WritableFilePosixTest, NeverOpensALinkEvenADanglingOne) {
    CScratchFolder folder;
    WriteTestFile(folder.File("existing"), {7});
    ASSERT_EQ(symlink(folder.File("existing").c_str(), folder.File("link").c_str()), 0);
    // Nothing named "planted" exists. A creating open that followed this link would make it, which
    // the last check would notice.
    ASSERT_EQ(symlink(folder.File("planted").c_str(), folder.File("dangling").c_str()), 0);
    for (const char* name : {"link", "dangling"}) {
        SCOPED_TRACE(name);
        CWritableFile file;
        // The link itself counts as the taken name, whether or not its target exists.
        EXPECT_EQ(file.CreateExclusive(folder.File(name), FileAccess::OwnerOnly),
                  CWritableFile::CreateResult::NameTaken);
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(ReadTestFile(folder.File("existing")), (std::vector<uint8_t>{7}));
    EXPECT_FALSE(TestFileExists(folder.File("planted")));
}

TEST(WritableFilePosixTest, TakesTheModeOfAnotherFileButNotOfALink) {
    CScratchFolder folder;
    WriteTestFile(folder.File("installed"), {1});
    ASSERT_EQ(chmod(folder.File("installed").c_str(), 0644), 0);
    // The relative target resolves within the link's own folder, so following the link would reach
    // "installed" and its 0644.
    ASSERT_EQ(symlink("installed", folder.File("link").c_str()), 0);
    CFolderHandle handle;
    ASSERT_EQ(handle.OpenFolder(folder.Path()), 1);

    CWritableFile file;
    ASSERT_EQ(file.CreateExclusiveIn(handle, "copy", FileAccess::OwnerOnly),
              CWritableFile::CreateResult::Created);
    EXPECT_EQ(TestFilePermissions(folder.File("copy")), 0600u);
    EXPECT_EQ(file.TakeAccessOf(handle, "installed"), 1);
    // The file was created 0600, so 0644 can only have come from "installed", and it is applied
    // while the new file is still open.
    EXPECT_EQ(TestFilePermissions(folder.File("copy")), 0644u);
    // Nothing to take from a missing file, nor from a link (whose own mode is 0777).
    ASSERT_EQ(chmod(folder.File("copy").c_str(), 0600), 0);
    // The mode was just set back to 0600 so that a wrong result shows: following the link would
    // give 0644, and using the link's own mode 0777.
    EXPECT_EQ(file.TakeAccessOf(handle, "missing"), 0);
    EXPECT_EQ(file.TakeAccessOf(handle, "link"), 0);
    EXPECT_EQ(TestFilePermissions(folder.File("copy")), 0600u);
}

}  // namespace tovrel
