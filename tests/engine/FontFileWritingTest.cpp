#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FontFileWriting.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/FolderHandle.h"
#include "platform/PathNames.h"
#include "platform/PrivateTemporaryFolder.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"

namespace tovrel {

namespace {

const std::vector<uint8_t> kFont = {'O', 'T', 'T', 'O', 1, 2, 3, 4, 5};

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(FontFileWritingTest, TemporaryFileIsNamedBySecondsAndANumber) {
    CScratchFolder temporary;
    CTemporaryFolderOverride override(temporary.Path());
    const int64_t before = CurrentTimeSeconds();
    std::string path;
    ASSERT_EQ(WriteTemporaryFontFile(kFont, &path), 1);
    const std::string folder = PrivateTemporaryFolder().value();
    ASSERT_EQ(path.rfind(folder, 0), 0u);
    ASSERT_EQ(folder.rfind(temporary.Path(), 0), 0u);
    const std::string name(FileNamePart(path));
    EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
    EXPECT_EQ(name.rfind(std::to_string(before).substr(0, 8), 0), 0u) << name;
    EXPECT_EQ(ReadTestFile(path), kFont);
    EXPECT_EQ(TestFilePermissions(path), 0600u);
}

// Links at the predictable names (the folder is the program's own, so only a leftover of its own
// could be there) are never written through, and the one name left free is taken.
TEST(FontFileWritingTest, TemporaryFileNeverWritesThroughAPlantedName) {
    CScratchFolder temporary;
    CScratchFolder elsewhere;
    CTemporaryFolderOverride override(temporary.Path());
    const std::string folder = PrivateTemporaryFolder().value();
    WriteTestFile(elsewhere.File("victim"), {'v'});
    const int64_t now = CurrentTimeSeconds();
    for (int64_t second = now; second < now + 10; ++second) {
        for (int number = 0; number < 254; ++number) {
            const std::string name = folder + std::to_string(second) + std::to_string(number);
            ASSERT_EQ(symlink(elsewhere.File("victim").c_str(), name.c_str()), 0);
        }
    }
    std::string path;
    ASSERT_EQ(WriteTemporaryFontFile(kFont, &path), 1);
    EXPECT_EQ(path.substr(path.size() - 3), "254");
    EXPECT_EQ(ReadTestFile(path), kFont);
    EXPECT_EQ(ReadTestFile(elsewhere.File("victim")), std::vector<uint8_t>{'v'});
}

TEST(FontFileWritingTest, TemporaryFolderThatTakesNoFileFails) {
    CScratchFolder scratch;
    WriteTestFile(scratch.File("plain"), {1});
    for (const char* folder : {"missing/", "plain/"}) {
        SCOPED_TRACE(folder);
        CTemporaryFolderOverride override(scratch.File(folder));
        std::string path = "unchanged";
        EXPECT_EQ(WriteTemporaryFontFile(kFont, &path), 0);
        EXPECT_EQ(path, "unchanged");
    }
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
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Example.otf"});
    }
}

TEST(FontFileWritingTest, ReplacementOfAMissingFileOrALinkLeavesNothing) {
    CScratchFolder folder;
    CFolderHandle handle;
    ASSERT_EQ(handle.OpenFolderOf(folder.File("missing.otf")), 1);
    EXPECT_EQ(ReplaceFileDurably(handle, kFont), 0);
    EXPECT_TRUE(FolderEntries(folder.Path()).empty());
    // A link in the font's place is neither replaced nor followed.
    WriteTestFile(folder.File("real.otf"), {'o', 'l', 'd'});
    ASSERT_EQ(symlink("real.otf", folder.File("missing.otf").c_str()), 0);
    EXPECT_EQ(ReplaceFileDurably(handle, kFont), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("missing.otf")));
    EXPECT_EQ(ReadTestFile(folder.File("real.otf")), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"missing.otf", "real.otf"}));
}

// The check sees the whole new file under its own name, before it takes the target's place;
// when the check refuses it, the target is as it was (missing, or its old file) and nothing is
// left beside it.
TEST(FontFileWritingTest, NewFileTakesThePlaceOfTheTargetOnlyWhenTheCheckAcceptsIt) {
    CScratchFolder folder;
    const std::string target = folder.File("Out.otf");
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    const struct {
        const char* what;
        bool targetExists;
        bool accept;
    } cases[] = {
        {"new target, accepted", false, true},
        {"new target, refused", false, false},
        {"existing target, accepted", true, true},
        {"existing target, refused", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(target);
        if (c.targetExists) WriteTestFile(target, old);
        std::vector<uint8_t> seen;
        const int written = WriteFileDurably(target, kFont, [&](const std::string& path) {
            EXPECT_NE(path, target);
            seen = ReadTestFile(path);
            if (c.targetExists) {
                EXPECT_EQ(ReadTestFile(target), old);
            }
            return c.accept;
        });
        EXPECT_EQ(written, c.accept ? 1 : 0);
        EXPECT_EQ(seen, kFont);
        if (c.accept) {
            EXPECT_EQ(ReadTestFile(target), kFont);
        } else if (c.targetExists) {
            EXPECT_EQ(ReadTestFile(target), old);
        }
        EXPECT_EQ(FolderEntries(folder.Path()), c.accept || c.targetExists
                                                    ? std::vector<std::string>{"Out.otf"}
                                                    : std::vector<std::string>{});
    }
}

}  // namespace tovrel
