// The folder handle on Windows: wide names through every operation, refused paths, and the
// folders of the path held while the handle is open.
#include <gtest/gtest.h>
#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "platform/FolderHandle.h"
#include "platform/win32/WideText.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/win32/Wine.h"

namespace tovrel {

namespace {

const std::vector<uint8_t> kBytes = {'f', 'o', 'n', 't'};

// root\フォント\書体\字形.otf
class FolderHandleWin32Test : public testing::Test {
  protected:
    // The outer folder is made before the one inside it, and the file last.
    void SetUp() override {
        MakeTestFolder(root_.File("フォント"));
        MakeTestFolder(sub_);
        WriteTestFile(sub_ + "字形.otf", kBytes);
    }

    CScratchFolder root_;
    // Built from root_, which must therefore stay declared above it.
    const std::string sub_ = root_.File("フォント\\書体\\");
};

}  // namespace

TEST_F(FolderHandleWin32Test, EveryOperationTakesWideNames) {
    CFolderHandle folder;
    // One path is split in two: the folder is opened, and the last part is kept as the file name.
    ASSERT_EQ(folder.OpenFolderOf(sub_ + "字形.otf"), 1);
    EXPECT_EQ(folder.FileName(), "字形.otf");
    EXPECT_EQ(folder.FolderPath(), sub_);

    std::vector<uint8_t> read;
    uint64_t names = 0;
    // The 1 asks for one zero byte after the content, so four bytes come back as five; 100 is the
    // size limit. The last argument receives how many names (hard links) the file has.
    ASSERT_EQ(folder.ReadWholeFile("字形.otf", &read, 1, 100, &names), 1);
    EXPECT_EQ(read, (std::vector<uint8_t>{'f', 'o', 'n', 't', 0}));
    EXPECT_EQ(names, 1u);
    std::vector<uint8_t> chunks;
    // Four bytes in chunks of at most three need more than one call, so the pieces are joined
    // before comparing.
    ASSERT_EQ(folder.ReadFileInChunks("字形.otf", 3,
                                      [&](std::span<const uint8_t> chunk) {
                                          chunks.insert(chunks.end(), chunk.begin(), chunk.end());
                                      }),
              1);
    EXPECT_EQ(chunks, kBytes);

    // A hard link is a second name for the same file, which raises the count of names from 1 to 2.
    ASSERT_TRUE(CreateHardLinkW(WideFromUtf8(sub_ + "別名.otf").c_str(),
                                WideFromUtf8(sub_ + "字形.otf").c_str(), nullptr));
    ASSERT_EQ(folder.ReadWholeFile("字形.otf", &read, 0, 100, &names), 1);
    EXPECT_EQ(names, 2u);

    WriteTestFile(sub_ + "新.tmp", {'N'});
    // Only the name moves to the new file. The old content lives on under its other name, so that
    // one still reads as kBytes.
    ASSERT_EQ(folder.RenameReplacing("新.tmp", "字形.otf"), 1);
    EXPECT_EQ(ReadTestFile(sub_ + "字形.otf"), std::vector<uint8_t>{'N'});
    EXPECT_EQ(ReadTestFile(sub_ + "別名.otf"), kBytes);
    ASSERT_EQ(folder.RemoveFile("字形.otf"), 1);
    EXPECT_FALSE(TestFileExists(sub_ + "字形.otf"));
    EXPECT_EQ(folder.RemoveFile("字形.otf"), 1);  // gone already
    EXPECT_EQ(TestFolderNames(sub_), std::vector<std::string>{"別名.otf"});
}

TEST_F(FolderHandleWin32Test, RefusesWhatIsNoFileOfARealFolder) {
    MakeTestFolder(sub_ + "folder.otf");
    // In turn: a path that ends without a file name, one whose last part is "..", one in a folder
    // that does not exist, and one that uses a file as a folder.
    for (const std::string& path :
         {sub_, sub_ + "..", root_.File("なし\\字形.otf"), sub_ + "字形.otf\\inside"}) {
        SCOPED_TRACE(path);
        CFolderHandle folder;
        EXPECT_EQ(folder.OpenFolderOf(path), 0);
        EXPECT_FALSE(folder.IsOpen());
    }
    CFolderHandle folder;
    ASSERT_EQ(folder.OpenFolder(sub_), 1);
    // The 9 and the 0 are marks: they must still be there after all the failed reads below.
    std::vector<uint8_t> read = {9};
    uint64_t names = 0;
    for (const char* name : {"folder.otf", "missing.otf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(folder.ReadWholeFile(name, &read, 0, 100, &names), 0);
        EXPECT_EQ(folder.ReadFileInChunks(name, 4, [](std::span<const uint8_t>) {}), 0);
    }
    // The limit is 3 for a file of 4 bytes. A file one byte too large is refused whole, not cut to
    // fit.
    EXPECT_EQ(folder.ReadWholeFile("字形.otf", &read, 0, kBytes.size() - 1, &names), 0);
    EXPECT_EQ(read, std::vector<uint8_t>{9});
    EXPECT_EQ(names, 0u);
}

// Windows names files by path, so the folders of the path are held open: none can be renamed
// away (and another put in its place) while the handle lives.
TEST_F(FolderHandleWin32Test, FoldersOfThePathCannotBeRenamedWhileOpen) {
    // This is the outer folder, not the one directly holding the file, so the test shows that
    // folders further up the path are held too.
    const std::wstring top = WideFromUtf8(root_.File("フォント"));
    const std::wstring moved = WideFromUtf8(root_.File("moved"));
    {
        // The inner scope ends the handle's life before the last rename.
        CFolderHandle folder;
        ASSERT_EQ(folder.OpenFolderOf(sub_ + "字形.otf"), 1);
        if (MoveFileExW(top.c_str(), moved.c_str(), 0)) {
            // Moved back first, because the skip and the failure below both leave the test.
            MoveFileExW(moved.c_str(), top.c_str(), 0);
            if (RunsUnderWine()) {
                GTEST_SKIP() << "Wine renames a folder that an open handle holds without sharing "
                                "deletion";
            }
            FAIL() << "a folder of the path was renamed while the handle held it";
        }
        std::vector<uint8_t> read;
        uint64_t names = 0;
        EXPECT_EQ(folder.ReadWholeFile("字形.otf", &read, 0, 100, &names), 1);
    }
    // The same rename works once the handle is gone, so the handle was what prevented it.
    EXPECT_TRUE(MoveFileExW(top.c_str(), moved.c_str(), 0));
}

}  // namespace tovrel
