#include <gtest/gtest.h>

#include <filesystem>

#include "support/FileHelpers.h"
#include "support/PostRevisionActionsFixture.h"
#include "system/PostRevisionActions.h"

namespace tovrel {
namespace {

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

}  // namespace
}  // namespace tovrel
