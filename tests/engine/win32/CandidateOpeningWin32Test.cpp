// Identification of a file the search listed, when a link takes the listed name between the
// listing and the opening.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/OpenTypeManager.h"
#include "package/TargetFontInfo.h"
#include "platform/FolderHandle.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/TempTree.h"
#include "support/win32/ReparsePoints.h"

namespace tovrel {

TEST(CandidateOpeningWin32Test, ALinkPutAtTheListedNameIsNeverIdentified) {
    const std::string kName = "ExampleSerif-Regular";
    TargetFontInfo target;
    target.fontFullName = FixtureFullName(kName);
    target.baseRevision = 0x00010000;
    CTempTree tree;
    tree.MakeFolder("listed/");
    WriteTestFile(tree.Path("listed/Font.otf"), ReadFixtureFont("old", kName));
    // The file outside the folder has the same bytes as the listed one, so its contents alone
    // would pass as the font to revise.
    WriteTestFile(tree.Path("elsewhere.otf"), ReadFixtureFont("old", kName));
    CFolderHandle listed;
    // The folder is opened once and stays open across the swap, so both checks look up "Font.otf"
    // in the same folder.
    ASSERT_EQ(listed.OpenFolder(tree.Path("listed/")), 1);
    COpenTypeManager manager;
    // Accepted while it is an ordinary file: the refusal further down can then come only from the
    // link, since folder, name, target and bytes stay the same.
    EXPECT_TRUE(manager.IsRevisionCandidate(listed, "Font.otf", target));

    std::filesystem::remove(TestPath(tree.Path("listed/Font.otf")));
    const std::string why = MakeLink(LinkKind::kFileSymbolicLink, tree.Path("listed/Font.otf"),
                                     tree.Path("elsewhere.otf"));
    if (!why.empty()) GTEST_SKIP() << "no link could be made here: " << why;
    EXPECT_FALSE(manager.IsRevisionCandidate(listed, "Font.otf", target));
}

}  // namespace tovrel
