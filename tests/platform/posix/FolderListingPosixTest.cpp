// What only POSIX systems have: symbolic links, pipes and other filesystems mounted on folders.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/FolderListing.h"
#include "support/FolderListingOrder.h"
#include "support/TempTree.h"

namespace tovrel {

namespace {

TEST(FolderListingPosixTest, ListsNoLinkAndNoPipe) {
    CTempTree tree;
    tree.MakeFolder("sub");
    tree.WriteFile("a.otf", "x");
    std::filesystem::create_directory_symlink(tree.Path("sub"), tree.Path("link-to-folder"));
    std::filesystem::create_symlink(tree.Path("a.otf"), tree.Path("link-to-file.otf"));
    // Its target does not exist, so a listing that looked through links would meet an error here
    // and must simply go on.
    std::filesystem::create_symlink(tree.Path("missing"), tree.Path("dangling.otf"));
    ASSERT_EQ(mkfifo(tree.Path("pipe.otf").c_str(), 0600), 0);

    std::vector<FolderEntry> expected = {
        {"a.otf", false},
        {"sub", true},
    };
    // The system gives folder entries in no set order, so they are sorted before comparing.
    EXPECT_EQ(SortedListing(tree.Root()), expected);
}

TEST(FolderListingPosixTest, ALinkToAFolderIsNotListed) {
    CTempTree tree;
    tree.MakeFolder("real");
    tree.WriteFile("real/inside.otf");
    std::filesystem::create_directory_symlink(tree.Path("real"), tree.Path("link"));
    // With a closing slash the system resolves the link even when asked not to follow a final one,
    // so both spellings are tried. The real folder holds a file, so an empty answer cannot come
    // from an empty folder.
    for (const char* path : {"link/", "link"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(ListFolder(tree.Path(path)).empty());
    }
}

TEST(FolderListingTest, LeavesOutFoldersOfOtherFilesystems) {
    struct stat root, proc;
    // Differing device numbers show that /proc is mounted apart from the root; without that there
    // is nothing to leave out.
    if (stat("/", &root) != 0 || stat("/proc", &proc) != 0 || root.st_dev == proc.st_dev) {
        GTEST_SKIP() << "/proc is not a filesystem of its own here";
    }
    std::vector<FolderEntry> entries = ListFolder("/");
    auto named = [&](const char* name) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const FolderEntry& e) { return e.name == name; });
    };
    EXPECT_EQ(named("proc"), entries.end());
    // Shows that the listing did not come back empty, and guards the next line, which may not
    // dereference the end iterator.
    ASSERT_NE(named("etc"), entries.end());
    EXPECT_TRUE(named("etc")->isFolder);
}

}  // namespace

}  // namespace tovrel
