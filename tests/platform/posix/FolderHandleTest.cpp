/*
 * Exercises CFolderHandle on a small tree of real folders and links. A handle is opened from a
 * path once, and reading, listing, renaming and removing then go by bare names inside that folder.
 * Several tests move the folder or put a link in its place after opening, to show that the handle
 * stays with the folder and not with its path. CReadOnlyFile, ListFolder and subfolder handles are
 * opened through the same handle and must follow the same rule.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/FolderHandle.h"
#include "platform/FolderListing.h"
#include "platform/ReadOnlyFile.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"

namespace tovrel {

namespace {

const std::vector<uint8_t> kBytes = {'f', 'o', 'n', 't'};

// root/real/sub/font.otf, with root/link -> real and root/real/sublink -> sub.
class FolderHandleTest : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(root_.File("real/sub"));
        WriteTestFile(root_.File("real/sub/font.otf"), kBytes);
        std::filesystem::create_directory_symlink(root_.File("real"), root_.File("link"));
        // The target is relative, so the link still leads to its sibling after "real" has been
        // renamed. The last test relies on this: the link is refused for being a link, not for
        // pointing nowhere.
        std::filesystem::create_directory_symlink("sub", root_.File("real/sublink"));
    }

    CScratchFolder root_;
};

}  // namespace

TEST_F(FolderHandleTest, OpensOnlyPathsOfRealFoldersUnlessLinksAreFollowed) {
    const struct {
        std::string path;
        int refusingLinks;
        int followingLinks;
    } cases[] = {
        {"real/sub/font.otf", 1, 1},     {"real/sub/", 0, 0},          // no file name
        {"real/sub/..", 0, 0},           {"link/sub/font.otf", 0, 1},  // a link as the first folder
        {"real/sublink/font.otf", 0, 1},                               // and as the last
        {"real/missing/font.otf", 0, 0}, {"real/sub/font.otf/inside", 0, 0},  // a file as a folder
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.path);
        CFolderHandle folder;
        // The links are refused by default. One handle serves both calls, so the second also shows
        // that a handle can be opened again.
        EXPECT_EQ(folder.OpenFolderOf(root_.File(each.path)), each.refusingLinks);
        EXPECT_EQ(folder.IsOpen(), each.refusingLinks == 1);
        EXPECT_EQ(folder.OpenFolderOf(root_.File(each.path), PathLinks::Followed),
                  each.followingLinks);
        if (each.followingLinks == 0) continue;
        EXPECT_EQ(folder.FileName(), "font.otf");
        // FolderPath ends with a separator, so the two parts join into the path that was given.
        EXPECT_EQ(folder.FolderPath() + folder.FileName(), root_.File(each.path));
        std::vector<uint8_t> read;
        uint64_t names = 0;
        // The 1 asks for one zero byte after the content, hence five bytes for a file of four; 100
        // is the largest size accepted. The last argument receives the number of hard links.
        ASSERT_EQ(folder.ReadWholeFile("font.otf", &read, 1, 100, &names), 1);
        EXPECT_EQ(read, (std::vector<uint8_t>{'f', 'o', 'n', 't', 0}));
        EXPECT_EQ(names, 1u);
    }
}

TEST_F(FolderHandleTest, EveryOperationStaysInTheFolderOpenedWhenItsPathIsRedirected) {
    CFolderHandle folder;
    ASSERT_EQ(folder.OpenFolderOf(root_.File("real/sub/font.otf")), 1);
    // The folder is moved away and a link to another folder holding the same names takes its
    // place.
    std::filesystem::rename(root_.File("real/sub"), root_.File("moved"));
    std::filesystem::create_directories(root_.File("other"));
    WriteTestFile(root_.File("other/font.otf"), {'o', 't', 'h', 'e', 'r'});
    WriteTestFile(root_.File("other/new"), {'n', 'e', 'w'});
    std::filesystem::create_directory_symlink(root_.File("other"), root_.File("real/sub"));

    // From here the old path leads to "other", while the handle should still reach "moved".
    std::vector<uint8_t> read;
    uint64_t names = 0;
    ASSERT_EQ(folder.ReadWholeFile("font.otf", &read, 0, 100, &names), 1);
    EXPECT_EQ(read, kBytes);
    std::vector<uint8_t> chunks;
    // The 3 is less than the file's four bytes, so the content is put together from the pieces in
    // the order they come.
    ASSERT_EQ(folder.ReadFileInChunks("font.otf", 3,
                                      [&](std::span<const uint8_t> chunk) {
                                          chunks.insert(chunks.end(), chunk.begin(), chunk.end());
                                      }),
              1);
    EXPECT_EQ(chunks, kBytes);
    CReadOnlyFile file;
    ASSERT_EQ(file.OpenIn(folder, "font.otf"), 1);
    EXPECT_EQ(file.Size(), kBytes.size());
    // 1 + 3 reaches exactly the end of the four bytes and is allowed, while 2 + 3 below would pass
    // it by one.
    ASSERT_EQ(file.ReadAt(1, 3, &read), 1);
    EXPECT_EQ(read, (std::vector<uint8_t>{'o', 'n', 't'}));
    EXPECT_EQ(file.ReadAt(2, 3, &read), 0);  // past the end
    // The folder "other" also holds "new", so a listing made by path would show two names.
    EXPECT_EQ(ListFolder(folder), (std::vector<FolderEntry>{{"font.otf", false}}));
    // Its content differs from that of other/new, which tells the two apart after the rename.
    WriteTestFile(root_.File("moved/new"), {'N'});
    ASSERT_EQ(folder.RenameReplacing("new", "font.otf"), 1);
    EXPECT_EQ(ReadTestFile(root_.File("moved/font.otf")), std::vector<uint8_t>{'N'});
    ASSERT_EQ(folder.RemoveFile("font.otf"), 1);
    EXPECT_FALSE(TestFileExists(root_.File("moved/font.otf")));
    EXPECT_EQ(folder.RemoveFile("font.otf"), 1);  // gone already

    // Unchanged files here show that neither the rename nor the removal went through the
    // redirected path.
    EXPECT_EQ(ReadTestFile(root_.File("other/font.otf")),
              (std::vector<uint8_t>{'o', 't', 'h', 'e', 'r'}));
    EXPECT_EQ(ReadTestFile(root_.File("other/new")), (std::vector<uint8_t>{'n', 'e', 'w'}));
}

TEST_F(FolderHandleTest, ReadsOnlyRegularFilesWithinTheSizeAndTellsTheirNames) {
    const std::string sub = root_.File("real/sub/");
    ASSERT_EQ(symlink("font.otf", (sub + "link.otf").c_str()), 0);
    ASSERT_EQ(mkfifo((sub + "pipe.otf").c_str(), 0600), 0);
    std::filesystem::create_directories(sub + "folder.otf");
    CFolderHandle folder;
    ASSERT_EQ(folder.OpenFolder(sub), 1);
    // A marker that the failed reads below must leave alone, as they must the count of names.
    std::vector<uint8_t> read = {9};
    uint64_t names = 0;
    // The pipe has no writer, so opening it must not block.
    for (const char* name : {"link.otf", "pipe.otf", "folder.otf", "missing.otf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(folder.ReadWholeFile(name, &read, 0, 100, &names), 0);
        EXPECT_EQ(folder.ReadFileInChunks(name, 4, [](std::span<const uint8_t>) {}), 0);
        CReadOnlyFile file;
        EXPECT_EQ(file.OpenIn(folder, name), 0);
    }
    // The limit is inclusive: 3 refuses the file of four bytes, and 4 accepts it further down.
    EXPECT_EQ(folder.ReadWholeFile("font.otf", &read, 0, kBytes.size() - 1, &names), 0);
    EXPECT_EQ(read, std::vector<uint8_t>{9});
    EXPECT_EQ(names, 0u);

    std::filesystem::create_hard_link(sub + "font.otf", sub + "second.otf");
    ASSERT_EQ(folder.ReadWholeFile("font.otf", &read, 0, kBytes.size(), &names), 1);
    EXPECT_EQ(read, kBytes);
    EXPECT_EQ(names, 2u);

    // A link is removed itself, never what it points to.
    ASSERT_EQ(folder.RemoveFile("link.otf"), 1);
    EXPECT_FALSE(std::filesystem::is_symlink(sub + "link.otf"));
    EXPECT_EQ(ReadTestFile(sub + "font.otf"), kBytes);
}

// A walk opens each subfolder in the folder that listed it: one swapped for a link since, or
// named with a path, is not entered.
TEST_F(FolderHandleTest, OpensOnlyRealSubfoldersOfTheFolderOpened) {
    CFolderHandle parent;
    ASSERT_EQ(parent.OpenFolder(root_.File("real/")), 1);
    // After this the parent's old path no longer exists, so a subfolder can be opened only through
    // the parent's handle.
    std::filesystem::rename(root_.File("real"), root_.File("moved"));
    const struct {
        const char* name;
        // A bare name is required: "sub/" is refused although it would lead to a real folder, and
        // ".." would leave the parent.
        int expected;
    } cases[] = {{"sub", 1}, {"sublink", 0}, {"sub/", 0}, {"..", 0}, {"missing", 0}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        CFolderHandle subfolder;
        EXPECT_EQ(subfolder.OpenSubfolder(parent, each.name), each.expected);
        if (each.expected == 0) continue;
        // The path is put together from the one the parent was opened with. It still says "real"
        // after the move, so it no longer leads to the folder that is open.
        EXPECT_EQ(subfolder.FolderPath(), root_.File("real/sub/"));
        EXPECT_EQ(ListFolder(subfolder), (std::vector<FolderEntry>{{"font.otf", false}}));
    }
}

}  // namespace tovrel
