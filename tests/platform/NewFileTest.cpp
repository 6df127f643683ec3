/*
 * Follows a new file through its life: it is created in the private temporary folder or beside a
 * target, written, and then either kept or swapped in for the target. If neither happens, the
 * object's destructor removes it. The inner blocks in the tests end that life on purpose, so that
 * the folder can be examined afterwards for leftovers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/NewFile.h"
#include "platform/PathNames.h"
#include "platform/PrivateTemporaryFolder.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"

namespace tovrel {

namespace {

const std::vector<uint8_t> kBytes = {'n', 'e', 'w', 0, 1, 2};

// Names come back as UTF-8 bytes and sorted, because a directory iterator promises no order and
// the tests compare whole lists.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TestPath(folder))) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(NewFileTest, TemporaryFileIsKeptUnderTheProgramsNameForm) {
    CScratchFolder temporary;
    CTemporaryFolderOverride override(temporary.Path());
    for (FileAccess access : {FileAccess::OwnerOnly, FileAccess::Ordinary}) {
        SCOPED_TRACE(static_cast<int>(access));
        CNewFile file;
        ASSERT_EQ(file.CreateTemporary(".ini", access), 1);
        ASSERT_EQ(file.Write(kBytes), 1);
        ASSERT_EQ(file.Keep(), 1);
        const std::string name(FileNamePart(file.Path()));
        EXPECT_EQ(file.Path(), PrivateTemporaryFolderPath() + name);
        EXPECT_TRUE(std::regex_match(name, std::regex("[0-9]+\\.ini"))) << name;
        EXPECT_EQ(ReadTestFile(file.Path()), kBytes);
        // A kept file outlives its object, so the test has to remove it itself.
        ASSERT_EQ(RemoveFile(file.Path()), 1);
    }
}

TEST(NewFileTest, FileNeitherKeptNorSwappedInIsRemoved) {
    CScratchFolder folder;
    WriteTestFile(folder.File("target"), {'o', 'l', 'd'});
    {
        CNewFile file;
        ASSERT_EQ(file.CreateBeside(folder.File("target"), FileAccess::AsReplaced), 1);
        // A search from the end that may start no later than position 0 is a test for a prefix:
        // the new file lies in the target's folder, under a name beginning with ".target.".
        EXPECT_EQ(file.Path().rfind(folder.File(".target."), 0), 0u) << file.Path();
        ASSERT_EQ(file.Write(kBytes), 1);
        EXPECT_TRUE(TestFileExists(file.Path()));
    }
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"target"});
    EXPECT_EQ(ReadTestFile(folder.File("target")), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST(NewFileTest, OrdinaryReplacementMakesTheTargetWhenItIsMissing) {
    CScratchFolder folder;
    CNewFile file;
    ASSERT_EQ(file.CreateBeside(folder.File("missing"), FileAccess::Ordinary), 1);
    ASSERT_EQ(file.Write(kBytes), 1);
    ASSERT_EQ(file.ReplaceTarget(), 1);
    EXPECT_EQ(ReadTestFile(folder.File("missing")), kBytes);
    // The object is still alive here, so it was ReplaceTarget and not the destructor that left no
    // second name behind.
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"missing"});
}

TEST(NewFileTest, FailuresLeaveTheTargetAsItWasAndNothingBeside) {
    CScratchFolder folder;
    WriteTestFile(folder.File("plain"), {1});
    // No folder to make the file in.
    for (const char* target : {"no/such/folder.otf", "plain/inside.otf"}) {
        SCOPED_TRACE(target);
        CNewFile file;
        EXPECT_EQ(file.CreateBeside(folder.File(target), FileAccess::Ordinary), 0);
        // After a failed creation the object stays usable but empty: writing and replacing answer
        // 0 and there is no path.
        EXPECT_EQ(file.Write(kBytes), 0);
        EXPECT_EQ(file.ReplaceTarget(), 0);
        EXPECT_EQ(file.Path(), "");
    }
    // A target whose access is to be taken must exist.
    {
        CNewFile file;
        // Creating and writing succeed although the target is missing; with AsReplaced the failure
        // comes at the replacement, so callers must check that answer too.
        ASSERT_EQ(file.CreateBeside(folder.File("missing.otf"), FileAccess::AsReplaced), 1);
        ASSERT_EQ(file.Write(kBytes), 1);
        EXPECT_EQ(file.ReplaceTarget(), 0);
    }
    // The target is a folder, which a file cannot replace.
    MakeTestFolder(folder.File("folder.otf"));
    {
        CNewFile file;
        ASSERT_EQ(file.CreateBeside(folder.File("folder.otf"), FileAccess::Ordinary), 1);
        ASSERT_EQ(file.Write(kBytes), 1);
        EXPECT_EQ(file.ReplaceTarget(), 0);
    }
    // Looked at after the blocks have closed, when the two files that could not be swapped in must
    // be gone.
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"folder.otf", "plain"}));
    EXPECT_EQ(ReadTestFile(folder.File("plain")), std::vector<uint8_t>{1});
}

}  // namespace tovrel
