// What only POSIX systems have: mode bits and symbolic links.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/NewFile.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"

namespace tovrel {

namespace {

// The zero among the letters would expose a write or read that stops at a terminator.
const std::vector<uint8_t> kBytes = {'n', 'e', 'w', 0, 1, 2};

// Makes files with the umask a user commonly has, so the ordinary access is predictable.
class CUsualUmask {
  public:
    // umask() answers the mask it replaces, so one call both sets 022 and yields the value the
    // destructor puts back.
    CUsualUmask() : saved_(umask(022)) {}
    ~CUsualUmask() { umask(saved_); }

  private:
    mode_t saved_;
};

}  // namespace

TEST(NewFilePosixTest, TemporaryFileHasTheModeOfTheAccessAskedFor) {
    CScratchFolder temporary;
    CTemporaryFolderOverride override(temporary.Path());
    CUsualUmask umask;
    // Under 022 a file created with 0666 ends up 0644, while 0600 has no group or other bits to
    // lose.
    for (const auto& [access, mode] :
         {std::pair{FileAccess::OwnerOnly, 0600u}, std::pair{FileAccess::Ordinary, 0644u}}) {
        SCOPED_TRACE(mode);
        CNewFile file;
        ASSERT_EQ(file.CreateTemporary(".ini", access), 1);
        ASSERT_EQ(file.Keep(), 1);
        EXPECT_EQ(TestFilePermissions(file.Path()), mode);
        ASSERT_EQ(RemoveFile(file.Path()), 1);
    }
}

TEST(NewFilePosixTest, OrdinaryReplacementReplacesALinkItself) {
    CScratchFolder folder;
    CUsualUmask umask;
    WriteTestFile(folder.File("elsewhere"), {9});
    // The link's target holds a lone 9, unlike kBytes, so a write that went through the link would
    // show.
    ASSERT_EQ(symlink(folder.File("elsewhere").c_str(), folder.File("link").c_str()), 0);
    CNewFile file;
    ASSERT_EQ(file.CreateBeside(folder.File("link"), FileAccess::Ordinary), 1);
    ASSERT_EQ(file.Write(kBytes), 1);
    ASSERT_EQ(file.ReplaceTarget(), 1);
    // Replacing swaps the name, not what it leads to: "link" becomes a regular file with the new
    // bytes, and "elsewhere" keeps its 9.
    EXPECT_FALSE(std::filesystem::is_symlink(folder.File("link")));
    EXPECT_EQ(ReadTestFile(folder.File("link")), kBytes);
    EXPECT_EQ(TestFilePermissions(folder.File("link")), 0644u);
    EXPECT_EQ(ReadTestFile(folder.File("elsewhere")), std::vector<uint8_t>{9});
}

}  // namespace tovrel
