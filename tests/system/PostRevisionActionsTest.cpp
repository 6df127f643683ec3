/*
 * Checks the steps that follow a revision: collected download copies are deleted, the font cache
 * is renewed for the folders of the found fonts, and the broadcast and restart requests reach the
 * system. The actions object keeps a text line for each call in calls, so the tests compare both
 * the calls and their order.
 */
#include <gtest/gtest.h>

#include "support/FileHelpers.h"
#include "support/PostRevisionActionsFixture.h"
#include "system/PostRevisionActions.h"

namespace tovrel {
namespace {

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

    // Entry 2 comes after the folder that cannot be deleted, so its removal shows that one failure
    // does not stop the rest.
    EXPECT_FALSE(TestFileExists(catalogue_.m_downloadFiles[0]));
    EXPECT_FALSE(TestFileExists(catalogue_.m_downloadFiles[2]));
    EXPECT_TRUE(TestFileExists(inFolder));
    EXPECT_TRUE(TestFileExists(keep));
    for (const auto& found : catalogue_.m_foundFonts) EXPECT_TRUE(TestFileExists(found->filePath));
    // Three fonts in two folders make one call, with fonts/ named once although A and C both lie
    // there.
    EXPECT_EQ(actions_.calls, std::vector<std::string>{"refresh " + tree_.Path("fonts/") + " " +
                                                       tree_.Path("other/")});
}

TEST_F(PostRevisionActionsTest, NothingCollectedDeletesNothing) {
    AddFound("fonts/A.otf");
    RunPostRevisionActions(catalogue_, actions_);
    EXPECT_TRUE(TestFileExists(catalogue_.m_foundFonts[0]->filePath));
    // The cache is renewed even when there was no copy to delete.
    EXPECT_EQ(actions_.calls, std::vector<std::string>{"refresh " + tree_.Path("fonts/")});
}

TEST_F(PostRevisionActionsTest, BroadcastAndRestartGoToTheSystem) {
    BroadcastFontChange(actions_);
    EXPECT_EQ(RestartSystem(actions_), 1);
    EXPECT_EQ(actions_.calls, (std::vector<std::string>{"broadcast", "restart"}));
}

}  // namespace
}  // namespace tovrel
