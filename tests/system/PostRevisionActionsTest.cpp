#include <gtest/gtest.h>

#include <filesystem>

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "platform/MemoryResourceProvider.h"
#include "support/FakeSystem.h"
#include "support/FileHelpers.h"
#include "support/TempTree.h"
#include "system/PostRevisionActions.h"

namespace tovrel {
namespace {

class PostRevisionActionsTest : public ::testing::Test {
  protected:
    void AddFound(const std::string& relative) {
        auto found = std::make_unique<FoundFontInfo>();
        found->filePath = tree_.WriteFile(relative, "font");
        catalogue_.m_foundFonts.push_back(std::move(found));
    }

    CTempTree tree_;
    CMemoryResourceProvider resources_;
    CResFileCtrl manifest_{resources_};
    CFolderCheckCtrl catalogue_{resources_, manifest_};
    CFakeSystemActions actions_;
};

TEST_F(PostRevisionActionsTest, DeletesTheDownloadCopiesOnlyThenRenewsTheCacheOfEachFolderOnce) {
    AddFound("fonts/A.otf");
    AddFound("other/B.otf");
    AddFound("fonts/C.otf");
    const std::string keep = tree_.WriteFile("Lumeca/Fonts/Download/add/readme.txt", "keep");
    const std::string inFolder = tree_.WriteFile("Lumeca/Fonts/Download/add/folder.otf/inside");
    catalogue_.m_downloadFiles = {
        tree_.WriteFile("Lumeca/Fonts/Download/add/31841.otf", "1"),
        tree_.Path("Lumeca/Fonts/Download/add/folder.otf"),  // a folder now: cannot be deleted
        tree_.WriteFile("Lumeca/Fonts/Download/add/31842.otf", "2"),
        tree_.Path("Lumeca/Fonts/Download/add/gone.otf"),  // deleted by someone else already
    };

    RunPostRevisionActions(catalogue_, actions_);

    EXPECT_FALSE(TestFileExists(catalogue_.m_downloadFiles[0]));
    EXPECT_FALSE(TestFileExists(catalogue_.m_downloadFiles[2]));
    EXPECT_TRUE(TestFileExists(inFolder));
    EXPECT_TRUE(TestFileExists(keep));
    for (const auto& found : catalogue_.m_foundFonts) EXPECT_TRUE(TestFileExists(found->filePath));
    EXPECT_EQ(actions_.calls, std::vector<std::string>{"refresh " + tree_.Path("fonts/") + " " +
                                                       tree_.Path("other/")});
}

// A user who owns a folder on a download copy's path makes it a link to another folder before
// the copies are deleted: nothing is deleted there. A copy that is a link is deleted itself.
TEST_F(PostRevisionActionsTest, DeletesNothingThroughALink) {
    const std::string elsewhere = tree_.WriteFile("elsewhere/31841.otf", "1");
    const std::string font = tree_.WriteFile("fonts/A.otf", "A");
    std::filesystem::create_directories(tree_.Path("Lumeca/Fonts/Download"));
    std::filesystem::create_directory_symlink(tree_.Path("elsewhere"),
                                              tree_.Path("Lumeca/Fonts/Download/add"));
    std::filesystem::create_symlink(font, tree_.Path("Lumeca/Fonts/link.otf"));
    catalogue_.m_downloadFiles = {tree_.Path("Lumeca/Fonts/Download/add/31841.otf"),
                                  tree_.Path("Lumeca/Fonts/link.otf")};

    RunPostRevisionActions(catalogue_, actions_);

    EXPECT_TRUE(TestFileExists(elsewhere));
    EXPECT_TRUE(TestFileExists(font));
    EXPECT_FALSE(std::filesystem::is_symlink(tree_.Path("Lumeca/Fonts/link.otf")));
}

TEST_F(PostRevisionActionsTest, NothingCollectedDeletesNothing) {
    AddFound("fonts/A.otf");
    RunPostRevisionActions(catalogue_, actions_);
    EXPECT_TRUE(TestFileExists(catalogue_.m_foundFonts[0]->filePath));
    EXPECT_EQ(actions_.calls, std::vector<std::string>{"refresh " + tree_.Path("fonts/")});
}

TEST_F(PostRevisionActionsTest, BroadcastAndRestartGoToTheSystem) {
    BroadcastFontChange(actions_);
    EXPECT_EQ(RestartSystem(actions_), 1);
    EXPECT_EQ(actions_.calls, (std::vector<std::string>{"broadcast", "restart"}));
}

}  // namespace
}  // namespace tovrel
