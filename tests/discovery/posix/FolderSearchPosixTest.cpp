// The search on a POSIX system: symbolic links to fonts and folders, the font folders of users'
// homes, and folders the user may not read.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/posix/FontConfigLists.h"
#include "tests/discovery/FolderSearchFixture.h"

namespace tovrel {

namespace {

// The font folders of users whose homes are `homes` (relative to `tree`).
std::vector<std::string> FontFoldersOfHomes(const CTempTree& tree,
                                            const std::vector<std::string>& homes) {
    // One home can give several font folders; they are joined in the order of the homes. Homes
    // that do not exist may be passed too.
    std::vector<std::string> folders;
    for (const std::string& home : homes) {
        for (std::string& folder : UserFontFolders(tree.Path(home))) {
            folders.push_back(std::move(folder));
        }
    }
    return folders;
}

TEST_F(FolderSearchTest, SymbolicLinkToAFontIsNotListedButTheFontWhereItLives) {
    UseDrives({{"C/", kDriveFixed}});
    std::string outside = PlaceFont("elsewhere/ExampleSans-Regular.otf");
    std::string real = PlaceFont("C/real/ExampleSans-Regular.otf");
    tree_.MakeFolder("C/a");
    // The first link leads out of the drive and the second to a font that the walk meets anyway.
    // Following either would add a record or name the font by the link's path.
    std::filesystem::create_symlink(outside, tree_.Path("C/ExampleSans-Regular.otf"));
    std::filesystem::create_symlink(real, tree_.Path("C/a/ExampleSans-Regular.otf"));

    EXPECT_EQ(Search(), 1);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{real});
}

TEST_F(FolderSearchTest, SymbolicLinkToAFolderIsNotFollowed) {
    UseDrives({{"C/", kDriveFixed}});
    PlaceFont("elsewhere/ExampleSans-Regular.otf");
    // The folder elsewhere is no drive, so its font could be reached through this link alone.
    std::filesystem::create_directory_symlink(tree_.Path("elsewhere"), tree_.Path("C/link"));

    EXPECT_EQ(Search(), 1);
    EXPECT_TRUE(FoundPaths().empty());
}

TEST_F(FolderSearchTest, UsersFontFoldersAreSearchedWhateverTheirDepthOnSearchedDrivesOnly) {
    UseDrives({{"C/", kDriveFixed}, {"A/", kDriveRemovable}});
    // The home lies nine folders below the root, beyond the walk's six, so its fonts can be found
    // through the known places alone.
    const std::string deepHome = "C/a/b/c/d/e/f/g/home/user/";
    std::string inLocalShare = PlaceFont(deepHome + ".local/share/fonts/ExampleSans-Regular.otf");
    std::string inDotFonts = PlaceFont(deepHome + ".fonts/sub/ExampleSans-Regular_0.otf");
    // This home is on a removable drive and the next one on no drive at all; knowing their font
    // folders must not widen the search to them.
    PlaceFont("A/home/user/.fonts/ExampleSans-Regular.otf");
    PlaceFont("outside/home/user/.fonts/ExampleSans-Regular.otf");
    // By its path C/linked/user/ lies on C/, but the link leads outside the drives, so the path's
    // beginning is not enough to accept it.
    std::filesystem::create_directory_symlink(tree_.Path("outside/home"), tree_.Path("C/linked"));
    PlaceFont("C/a/b/c/d/e/f/g/other/ExampleSans-Regular.otf");
    tree_.MakeFolder("C/hop");
    // Here the font folder itself is a link. Its target is on C/ but too deep for the walk, so a
    // record for it would show that the link was followed.
    std::filesystem::create_directory_symlink(tree_.Path("C/a/b/c/d/e/f/g/other"),
                                              tree_.Path("C/hop/.fonts"));
    UseKnownPlaces(FontFoldersOfHomes(tree_, {deepHome, "A/home/user/", "outside/home/user/",
                                              "C/linked/user/", "C/hop/", "C/nobody-lives-here/"}),
                   {});

    EXPECT_EQ(Search(), 1);
    std::vector<std::string> found = FoundPaths();
    // ".fonts" sorts before ".local", hence the order of the expected list.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{inDotFonts, inLocalShare}));
}

TEST_F(FolderSearchTest, ListedFontsAreExaminedByTheWalksRulesWhateverTheirDepth) {
    UseDrives({{"C/", kDriveFixed}, {"A/", kDriveRemovable}});
    const std::string deep = "C/a/b/c/d/e/f/g/h/";
    std::string listedDeep = PlaceFont(deep + "ExampleSans-Regular.otf");
    // Listing a font brings in that file alone, not the subfolders beside it.
    PlaceFont(deep + "unlisted/ExampleSans-Regular.otf");
    PlaceFont(deep + "new/ExampleSans-Regular.otf", "new");
    tree_.WriteFile(deep + "ExampleSans-Bold.otf", FixtureFont("old", "ExampleSans-Bold"));
    PlaceFont("A/a/b/c/d/e/f/g/ExampleSans-Regular.otf");
    // The link's target is neither listed nor within the walk's depth, so it would turn up just by
    // following the listed link.
    std::string linkTarget = PlaceFont("C/a/b/c/d/e/f/g/x/ExampleSans-Regular_12.otf");
    std::filesystem::create_symlink(linkTarget,
                                    tree_.Path("C/a/b/c/d/e/f/g/ExampleSans-Regular.otf"));
    // Of the seven entries the first is accepted. The others are the new release, a font that is
    // no target, one on a removable drive, a link, a missing file and a folder.
    UseKnownPlaces(
        {}, {deep + "ExampleSans-Regular.otf", deep + "new/ExampleSans-Regular.otf",
             deep + "ExampleSans-Bold.otf", "A/a/b/c/d/e/f/g/ExampleSans-Regular.otf",
             "C/a/b/c/d/e/f/g/ExampleSans-Regular.otf", "C/missing/ExampleSans-Regular.otf", deep});

    EXPECT_EQ(Search(), 1);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{listedDeep});
}

TEST_F(FolderSearchTest, FontMetByTheWalkAndInTheKnownPlacesGivesOneRecord) {
    UseDrives({{"C/", kDriveFixed}});
    // Three folders below the root, the font is met by the walk, through the user's font folder
    // and through the list, under two names each time.
    std::string font = PlaceFont("C/home/user/.fonts/ExampleSans-Regular.otf");
    std::filesystem::create_hard_link(font,
                                      tree_.Path("C/home/user/.fonts/ExampleSans-Regular_0.otf"));
    UseKnownPlaces(FontFoldersOfHomes(tree_, {"C/home/user/"}),
                   {"C/home/user/.fonts/ExampleSans-Regular.otf",
                    "C/home/user/.fonts/ExampleSans-Regular_0.otf"});

    EXPECT_EQ(Search(), 1);
    ASSERT_EQ(FoundPaths().size(), 1u);
    // Either of the two names may be the one recorded, so the file's identity is checked.
    EXPECT_EQ(GetFileIdentity(FoundPaths()[0]), GetFileIdentity(font));
}

// Makes file access in this thread act as an unprivileged user while it lives, when the test
// runs as root, whom folder permissions do not stop.
class CUnprivilegedReads {
  public:
    // setfsuid changes the user for file access of the calling thread alone, and leaving 0 takes
    // away root's right to pass over permissions. The effective user stays root, which lets the
    // destructor set 0 again.
    CUnprivilegedReads() : wasRoot_(geteuid() == 0) {
        if (wasRoot_) {
            setfsgid(kNobody);
            setfsuid(kNobody);
        }
    }
    ~CUnprivilegedReads() {
        if (wasRoot_) {
            setfsuid(0);
            setfsgid(0);
        }
    }
    // A copy would give root's access back when it ends, while the first object still lives.
    CUnprivilegedReads(const CUnprivilegedReads&) = delete;
    CUnprivilegedReads& operator=(const CUnprivilegedReads&) = delete;

  private:
    static constexpr uid_t kNobody = 65534;
    // Tells the destructor whether there is anything to undo.
    bool wasRoot_;
};

TEST_F(FolderSearchTest, UnreadableFolderIsPassedOverAndItsSiblingsSearched) {
    UseDrives({{"C/", kDriveFixed}});
    PlaceFont("C/a-locked/ExampleSans-Regular.otf");
    std::string open = PlaceFont("C/b-open/ExampleSans-Regular.otf");
    PlaceFont("C/c-locked/ExampleSans-Regular.otf");
    // The unprivileged user must be able to pass from the tree's root down to b-open, so these are
    // opened to all; then the folders on both sides of it by name are closed.
    for (const char* folder : {"", "C", "C/b-open"}) chmod(tree_.Path(folder).c_str(), 0755);
    for (const char* folder : {"C/a-locked", "C/c-locked"}) chmod(tree_.Path(folder).c_str(), 0);

    {
        CUnprivilegedReads unprivileged;
        // b-open holds a font, so an empty listing means that the way to the tree itself is
        // closed, and the test could show nothing.
        if (ListFolder(tree_.Path("C/b-open/")).empty()) {
            GTEST_SKIP() << "the temporary folder is not open to an unprivileged user";
        }
        // Makes sure that the lock works for this user; otherwise the search would find the locked
        // copies too.
        ASSERT_TRUE(ListFolder(tree_.Path("C/a-locked/")).empty());
        EXPECT_EQ(Search(), 1);
    }
    // Done after the block, with the test's own rights back, because a folder without permissions
    // cannot be emptied by an ordinary user when the tree is removed.
    for (const char* folder : {"C/a-locked", "C/c-locked"}) chmod(tree_.Path(folder).c_str(), 0755);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{open});
}

}  // namespace

}  // namespace tovrel
