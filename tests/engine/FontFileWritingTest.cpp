/*
 * Tests two steps by which a font reaches the disk: creating an empty temporary file for it, and
 * writing the new font under another name before it takes the target's place. The calls return 1
 * for success and 0 for failure, and the tests compare that answer with the disk: what the files
 * hold and which names the folder keeps. Each test works in scratch folders of its own, and the
 * temporary-file tests redirect the temporary folder there before they make the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FontFileWriting.h"
#include "platform/Clock.h"
#include "platform/FolderHandle.h"
#include "platform/PathNames.h"
#include "platform/PrivateTemporaryFolder.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"

namespace tovrel {

namespace {

const std::vector<uint8_t> kFont = {'O', 'T', 'T', 'O', 1, 2, 3, 4, 5};

}  // namespace

TEST(FontFileWritingTest, TemporaryFileIsNamedBySecondsAndANumber) {
    CScratchFolder temporary;
    CTemporaryFolderOverride override(temporary.Path());
    const int64_t before = CurrentTimeSeconds();
    std::string path;
    ASSERT_EQ(CreateTemporaryFontFile(&path), 1);
    const std::string folder = PrivateTemporaryFolderPath();
    // Searching backwards from position 0 can match only there, so 0 means that the path starts
    // with the folder.
    ASSERT_EQ(path.rfind(folder, 0), 0u);
    ASSERT_EQ(folder.rfind(temporary.Path(), 0), 0u);
    const std::string name(FileNamePart(path));
    EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
    // The last two digits of a ten-digit time are dropped, so the seconds may move on between the
    // two readings: 1700000012 and 1700000047 both begin with 17000000.
    EXPECT_EQ(name.rfind(std::to_string(before).substr(0, 8), 0), 0u) << name;
    EXPECT_EQ(ReadTestFile(path), std::vector<uint8_t>{});
}

TEST(FontFileWritingTest, TemporaryFolderThatTakesNoFileFails) {
    CScratchFolder scratch;
    WriteTestFile(scratch.File("plain"), {1});
    // One folder does not exist, the other path names a plain file, so neither can hold a new
    // file.
    for (const char* folder : {"missing/", "plain/"}) {
        SCOPED_TRACE(folder);
        CTemporaryFolderOverride override(scratch.File(folder));
        std::string path = "unchanged";
        EXPECT_EQ(CreateTemporaryFontFile(&path), 0);
        // A failed call leaves the caller's string as it was.
        EXPECT_EQ(path, "unchanged");
    }
}

TEST(FontFileWritingTest, ReplacementOfAMissingFileLeavesNothing) {
    CScratchFolder folder;
    CFolderHandle handle;
    ASSERT_EQ(handle.OpenFolderOf(folder.File("missing.otf")), 1);
    EXPECT_EQ(ReplaceFileDurably(handle, kFont), 0);
    EXPECT_TRUE(TestFolderNames(folder.Path()).empty());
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
        // All rows share one target, and an accepted row leaves kFont there; without this the next
        // row for a new target would start with an existing file.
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
        EXPECT_EQ(TestFolderNames(folder.Path()), c.accept || c.targetExists
                                                      ? std::vector<std::string>{"Out.otf"}
                                                      : std::vector<std::string>{});
    }
}

}  // namespace tovrel
