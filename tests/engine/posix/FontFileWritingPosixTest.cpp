// Writing font files on a POSIX system: the temporary file's mode and links planted at its names,
// the replaced file's mode, and a link in the font's place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FontFileWriting.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/FolderHandle.h"
#include "platform/PrivateTemporaryFolder.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"

namespace tovrel {

namespace {

const std::vector<uint8_t> kFont = {'O', 'T', 'T', 'O', 1, 2, 3, 4, 5};

}  // namespace

// The file is the owner's alone. Links at the predictable names (the folder is the program's own,
// so only a leftover of its own could be there) are never written through, and the one name left
// free is taken.
TEST(FontFileWritingTest, TemporaryFileIsPrivateAndNeverWritesThroughAPlantedName) {
    CScratchFolder temporary;
    CScratchFolder elsewhere;
    CTemporaryFolderOverride override(temporary.Path());
    const std::string folder = PrivateTemporaryFolderPath();
    WriteTestFile(elsewhere.File("victim"), {'v'});
    const int64_t now = CurrentTimeSeconds();
    for (int64_t second = now; second < now + 10; ++second) {
        for (int number = 0; number < 254; ++number) {
            const std::string name = folder + std::to_string(second) + std::to_string(number);
            ASSERT_EQ(symlink(elsewhere.File("victim").c_str(), name.c_str()), 0);
        }
    }
    std::string path;
    ASSERT_EQ(CreateTemporaryFontFile(&path), 1);
    EXPECT_EQ(path.substr(path.size() - 3), "254");
    EXPECT_EQ(ReadTestFile(path), std::vector<uint8_t>{});
    EXPECT_EQ(TestFilePermissions(path), 0600u);
    EXPECT_EQ(ReadTestFile(elsewhere.File("victim")), std::vector<uint8_t>{'v'});
}

TEST(FontFileWritingTest, ReplacementIsANewFileWithTheOldModeAndNothingLeftBeside) {
    CScratchFolder folder;
    const std::string installed = folder.File("Example.otf");
    for (unsigned mode : {0644u, 0600u, 0755u}) {
        SCOPED_TRACE(mode);
        WriteTestFile(installed, {'o', 'l', 'd'});
        ASSERT_EQ(chmod(installed.c_str(), mode), 0);
        const auto oldIdentity = GetFileIdentity(installed);

        CFolderHandle handle;
        ASSERT_EQ(handle.OpenFolderOf(installed), 1);
        ASSERT_EQ(ReplaceFileDurably(handle, kFont), 1);
        EXPECT_EQ(ReadTestFile(installed), kFont);
        EXPECT_EQ(TestFilePermissions(installed), mode);
        EXPECT_NE(GetFileIdentity(installed), oldIdentity);
        EXPECT_EQ(TestFolderNames(folder.Path()), std::vector<std::string>{"Example.otf"});
    }
}

TEST(FontFileWritingTest, ReplacementOfALinkNeitherReplacesNorFollowsIt) {
    CScratchFolder folder;
    CFolderHandle handle;
    ASSERT_EQ(handle.OpenFolderOf(folder.File("missing.otf")), 1);
    WriteTestFile(folder.File("real.otf"), {'o', 'l', 'd'});
    ASSERT_EQ(symlink("real.otf", folder.File("missing.otf").c_str()), 0);
    EXPECT_EQ(ReplaceFileDurably(handle, kFont), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("missing.otf")));
    EXPECT_EQ(ReadTestFile(folder.File("real.otf")), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(TestFolderNames(folder.Path()),
              (std::vector<std::string>{"missing.otf", "real.otf"}));
}

}  // namespace tovrel
