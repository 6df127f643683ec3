#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/FolderListing.h"
#include "support/posix/TempTree.h"

namespace tovrel {

namespace {

std::vector<FolderEntry> SortedListing(const std::string& folder) {
    std::vector<FolderEntry> entries = ListFolder(folder);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

TEST(FolderListingTest, ListsRealFoldersAndFilesOnly) {
    CTempTree tree;
    tree.MakeFolder("sub");
    tree.MakeFolder("Font.otf");
    tree.MakeFolder(".hidden");
    tree.WriteFile("a.otf", "x");
    tree.WriteFile("name with space.txt");
    std::filesystem::create_directory_symlink(tree.Path("sub"), tree.Path("link-to-folder"));
    std::filesystem::create_symlink(tree.Path("a.otf"), tree.Path("link-to-file.otf"));
    std::filesystem::create_symlink(tree.Path("missing"), tree.Path("dangling.otf"));
    ASSERT_EQ(mkfifo(tree.Path("pipe.otf").c_str(), 0600), 0);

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
    std::filesystem::create_directory_symlink(tree.Path("real"), tree.Path("link"));
    const char* paths[] = {"missing/", "file.otf/", "file.otf", "link/", "link"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(ListFolder(tree.Path(path)).empty());
    }
    EXPECT_EQ(ListFolder(tree.Path("real/")).size(), 1u);
}

TEST(FolderListingTest, LeavesOutFoldersOfOtherFilesystems) {
    struct stat root, proc;
    if (stat("/", &root) != 0 || stat("/proc", &proc) != 0 || root.st_dev == proc.st_dev) {
        GTEST_SKIP() << "/proc is not a filesystem of its own here";
    }
    std::vector<FolderEntry> entries = ListFolder("/");
    auto named = [&](const char* name) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const FolderEntry& e) { return e.name == name; });
    };
    EXPECT_EQ(named("proc"), entries.end());
    ASSERT_NE(named("etc"), entries.end());
    EXPECT_TRUE(named("etc")->isFolder);
}

}  // namespace

}  // namespace tovrel
