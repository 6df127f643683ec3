/*
 * Lists folders of a temporary tree and checks the names and the folder flag of the entries. The
 * flag must come from the file system, as a folder named "Font.otf" shows, and "." and ".." must
 * not appear.
 */
#include <gtest/gtest.h>

#include "platform/FolderListing.h"
#include "support/FolderListingOrder.h"
#include "support/TempTree.h"

namespace tovrel {

namespace {

TEST(FolderListingTest, ListsRealFoldersAndFilesOnly) {
    CTempTree tree;
    tree.MakeFolder("sub");
    tree.MakeFolder("Font.otf");
    tree.MakeFolder(".hidden");
    tree.WriteFile("a.otf", "x");
    tree.WriteFile("name with space.txt");

    std::vector<FolderEntry> expected = {
        {".hidden", true}, {"Font.otf", true}, {"a.otf", false}, {"name with space.txt", false},
        {"sub", true},
    };
    EXPECT_EQ(SortedListing(tree.Root()), expected);
}

TEST(FolderListingTest, FolderThatCannotBeOpenedGivesNothing) {
    CTempTree tree;
    tree.MakeFolder("real");
    tree.WriteFile("real/inside.otf");
    tree.WriteFile("file.otf");
    // An empty listing also stands for failure, so the real folder is listed afterwards to show
    // that the tree itself can be read.
    const char* paths[] = {"missing/", "file.otf/", "file.otf"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(ListFolder(tree.Path(path)).empty());
    }
    EXPECT_EQ(ListFolder(tree.Path("real/")).size(), 1u);
}

}  // namespace

}  // namespace tovrel
