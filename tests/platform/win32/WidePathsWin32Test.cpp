// Paths with characters outside every ANSI code page, and paths longer than MAX_PATH, through
// each file operation of the platform layer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/ProfileReader.h"
#include "platform/WritableFile.h"
#include "support/FileHelpers.h"
#include "support/FolderListingOrder.h"
#include "support/ScratchFolder.h"

namespace tovrel {

namespace {

// Writes `bytes` to the new file `path` through the platform layer.
void CreateWith(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The function returns void because a failed ASSERT leaves it with a plain return.
    CWritableFile file;
    ASSERT_EQ(file.CreateExclusive(path, FileAccess::OwnerOnly),
              CWritableFile::CreateResult::Created)
        << path;
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), 1);
    ASSERT_EQ(file.Flush(), 1);
    ASSERT_EQ(file.Close(), 1);
}

// Every operation on files in `folder` (which exists and ends with '\').
void ExerciseEveryFileOperation(const std::string& folder) {
    // The second name has a character beyond U+FFFF, which takes a surrogate pair in UTF-16, so
    // conversions of more than one unit are covered too.
    const std::string font = folder + "フォント①.otf", other = folder + "한글 𠀋.otf";
    const std::vector<uint8_t> bytes = {'O', 'T', 'T', 'O', 0, 1};
    CreateWith(font, bytes);
    // The refused create must not empty the file; the read that follows still expects its six
    // bytes.
    EXPECT_EQ(CWritableFile().CreateExclusive(font, FileAccess::OwnerOnly),
              CWritableFile::CreateResult::NameTaken);

    std::vector<uint8_t> read;
    // The last argument asks for two zero bytes after the contents, so the 6 bytes of the file
    // become 8.
    ASSERT_EQ(ReadWholeFile(font, &read, 2), 1);
    EXPECT_EQ(read, (std::vector<uint8_t>{'O', 'T', 'T', 'O', 0, 1, 0, 0}));
    std::vector<uint8_t> chunks;
    // Six bytes do not divide evenly by the chunk size of 4, so a short last piece is covered.
    // Joined in order, the pieces must give the file.
    ASSERT_EQ(ReadFileInChunks(font, 4,
                               [&](std::span<const uint8_t> chunk) {
                                   chunks.insert(chunks.end(), chunk.begin(), chunk.end());
                               }),
              1);
    EXPECT_EQ(chunks, bytes);
    // The exact listing relies on the folder being empty when the function is called.
    EXPECT_EQ(SortedListing(folder), (std::vector<FolderEntry>{{"フォント①.otf", false}}));

    const auto identity = GetFileIdentity(font);
    ASSERT_TRUE(identity.has_value());
    ASSERT_EQ(RenameReplacing(font, other), 1);
    // The identity belongs to the file and not to its name: it moves along with the rename, and
    // the old name has none afterwards.
    EXPECT_EQ(GetFileIdentity(other), identity);
    EXPECT_FALSE(GetFileIdentity(font).has_value());

    CreateWith(folder + "設定.ini", {'[', 'S', ']', '\n', 'K', '=', 0xE5, 0x80, 0xA4, '\n'});
    std::string value;
    // The three bytes E5 80 A4 are the UTF-8 form of one character, and the answer counts bytes,
    // hence 3 and not 1.
    EXPECT_EQ(CProfileReader(folder + "設定.ini").ReadString("S", "K", "", 64, &value), 3u);
    EXPECT_EQ(value, "値");

    EXPECT_EQ(RemoveFile(other), 1);
    EXPECT_EQ(RemoveFile(folder + "設定.ini"), 1);
    EXPECT_FALSE(TestFileExists(other));
    // Everything made above is gone again, including anything an operation might have left beside
    // its file.
    EXPECT_TRUE(ListFolder(folder).empty());
}

TEST(WidePathsWin32Test, JapanesePathWorksThroughEveryFileOperation) {
    CScratchFolder scratch;
    const std::string folder = scratch.File("日本語のフォルダ") + "\\";
    MakeTestFolder(folder);
    ExerciseEveryFileOperation(folder);
}

TEST(WidePathsWin32Test, PathLongerThanMaxPathWorksThroughEveryFileOperation) {
    CScratchFolder scratch;
    std::string folder = scratch.Path();
    // Each pass adds 61 characters, a name of 60 and its separator, until the path has at least
    // 400, well over the 260 of MAX_PATH. Each name alone stays below the 255 that a file system
    // allows.
    while (folder.size() < 400) {
        folder += std::string(60, 'd') + "\\";
        // The test's own helper goes through the "\\?\" form the standard library does not use.
        MakeTestFolder("\\\\?\\" + folder);
    }
    // The path is handed over without the "\\?\" prefix, so coping with its length is left to the
    // platform layer.
    ExerciseEveryFileOperation(folder);
}

TEST(WidePathsWin32Test, ForwardSlashesAndDotsResolveAsTheSystemDoes) {
    CScratchFolder scratch;
    WriteTestFile(scratch.File("a.otf"), {1});
    MakeTestFolder(scratch.File("sub"));
    const auto identity = GetFileIdentity(scratch.File("a.otf"));
    ASSERT_TRUE(identity.has_value());
    // Windows takes "/" and ".." literally in a path that starts with "\\?\", so they must be
    // resolved before such a prefix is added. Here "sub/../a.otf" has to reach the same file as
    // "a.otf".
    std::string slashed = scratch.Path() + "sub/../a.otf";
    EXPECT_EQ(GetFileIdentity(slashed), identity);
}

}  // namespace

}  // namespace tovrel
