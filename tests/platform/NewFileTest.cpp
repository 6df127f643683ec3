#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "support/posix/ScratchFolder.h"
#include "support/posix/TemporaryFolderOverride.h"

namespace tovrel {

namespace {

const std::vector<uint8_t> kBytes = {'n', 'e', 'w', 0, 1, 2};

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Makes files with the umask a user commonly has, so the ordinary access is predictable.
class CUsualUmask {
  public:
    CUsualUmask() : saved_(umask(022)) {}
    ~CUsualUmask() { umask(saved_); }

  private:
    mode_t saved_;
};

}  // namespace

TEST(NewFileTest, TemporaryFileIsKeptUnderTheProgramsNameFormWithTheAccessAskedFor) {
    CScratchFolder temporary;
    CTemporaryFolderOverride override(temporary.Path());
    CUsualUmask umask;
    for (const auto& [access, mode] :
         {std::pair{FileAccess::OwnerOnly, 0600u}, std::pair{FileAccess::Ordinary, 0644u}}) {
        SCOPED_TRACE(mode);
        CNewFile file;
        ASSERT_EQ(file.CreateTemporary(".ini", access), 1);
        ASSERT_EQ(file.Write(kBytes), 1);
        ASSERT_EQ(file.Keep(), 1);
        const std::string name(FileNamePart(file.Path()));
        EXPECT_EQ(file.Path(), PrivateTemporaryFolder().value() + name);
        EXPECT_TRUE(std::regex_match(name, std::regex("[0-9]+\\.ini"))) << name;
        EXPECT_EQ(ReadTestFile(file.Path()), kBytes);
        EXPECT_EQ(TestFilePermissions(file.Path()), mode);
        ASSERT_EQ(RemoveFile(file.Path()), 1);
    }
}

TEST(NewFileTest, FileNeitherKeptNorSwappedInIsRemoved) {
    CScratchFolder folder;
    WriteTestFile(folder.File("target"), {'o', 'l', 'd'});
    {
        CNewFile file;
        ASSERT_EQ(file.CreateBeside(folder.File("target"), FileAccess::AsReplaced), 1);
        EXPECT_EQ(file.Path().rfind(folder.File(".target."), 0), 0u) << file.Path();
        ASSERT_EQ(file.Write(kBytes), 1);
        EXPECT_TRUE(TestFileExists(file.Path()));
    }
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"target"});
    EXPECT_EQ(ReadTestFile(folder.File("target")), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST(NewFileTest, OrdinaryReplacementMakesTheTargetWhenItIsMissingAndReplacesALinkItself) {
    CScratchFolder folder;
    CUsualUmask umask;
    WriteTestFile(folder.File("elsewhere"), {9});
    ASSERT_EQ(symlink(folder.File("elsewhere").c_str(), folder.File("link").c_str()), 0);
    for (const char* name : {"missing", "link"}) {
        SCOPED_TRACE(name);
        CNewFile file;
        ASSERT_EQ(file.CreateBeside(folder.File(name), FileAccess::Ordinary), 1);
        ASSERT_EQ(file.Write(kBytes), 1);
        ASSERT_EQ(file.ReplaceTarget(), 1);
        EXPECT_FALSE(std::filesystem::is_symlink(folder.File(name)));
        EXPECT_EQ(ReadTestFile(folder.File(name)), kBytes);
        EXPECT_EQ(TestFilePermissions(folder.File(name)), 0644u);
    }
    EXPECT_EQ(ReadTestFile(folder.File("elsewhere")), std::vector<uint8_t>{9});
    EXPECT_EQ(FolderEntries(folder.Path()),
              (std::vector<std::string>{"elsewhere", "link", "missing"}));
}

TEST(NewFileTest, FailuresLeaveTheTargetAsItWasAndNothingBeside) {
    CScratchFolder folder;
    WriteTestFile(folder.File("plain"), {1});
    // No folder to make the file in.
    for (const char* target : {"no/such/folder.otf", "plain/inside.otf"}) {
        SCOPED_TRACE(target);
        CNewFile file;
        EXPECT_EQ(file.CreateBeside(folder.File(target), FileAccess::Ordinary), 0);
        EXPECT_EQ(file.Write(kBytes), 0);
        EXPECT_EQ(file.ReplaceTarget(), 0);
        EXPECT_EQ(file.Path(), "");
    }
    // A target whose access is to be taken must exist.
    {
        CNewFile file;
        ASSERT_EQ(file.CreateBeside(folder.File("missing.otf"), FileAccess::AsReplaced), 1);
        ASSERT_EQ(file.Write(kBytes), 1);
        EXPECT_EQ(file.ReplaceTarget(), 0);
    }
    // The target is a folder, which a file cannot replace.
    ASSERT_EQ(mkdir(folder.File("folder.otf").c_str(), 0700), 0);
    {
        CNewFile file;
        ASSERT_EQ(file.CreateBeside(folder.File("folder.otf"), FileAccess::Ordinary), 1);
        ASSERT_EQ(file.Write(kBytes), 1);
        EXPECT_EQ(file.ReplaceTarget(), 0);
    }
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"folder.otf", "plain"}));
    EXPECT_EQ(ReadTestFile(folder.File("plain")), std::vector<uint8_t>{1});
}

}  // namespace tovrel
