/*
 * Runs the catalogue's folder search over real temporary folders that play the part of drives and
 * checks what it returns, finds, collects and reports. Each test sets a drive list before calling
 * Search, which first reports the roots one by one and then walks the fixed ones; 1 means it ran
 * to its end, 0 that it was stopped or had no drive list. Results are read back from the catalogue
 * and from the recorded texts. The folder count is shared by the whole process, so tests compare
 * it with an earlier value or first bring it to a known one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "discovery/FolderCheckCtrl.h"
#include "fontmodel/ReleaseIdentity.h"
#include "package/ResFileCtrl.h"
#include "platform/Files.h"
#include "platform/ListedDriveProvider.h"
#include "platform/MemoryResourceProvider.h"
#include "platform/PathNames.h"
#include "support/FileHelpers.h"
#include "support/ReleaseVariants.h"
#include "support/TempTree.h"
#include "tests/discovery/FolderSearchFixture.h"

namespace tovrel {

namespace {

TEST_F(FolderSearchTest, FindsAcceptedCopiesDownToSixLevelsBelowTheRoot) {
    UseDrives({{"C/", kDriveFixed}});
    std::string atRoot = PlaceFont("C/ExampleSans-Regular.otf");
    std::string sixBelow = PlaceFont("C/a/b/c/d/e/f/ExampleSans-Regular.otf");
    // Folder f is the sixth below the root and still searched; g is the seventh, so this copy must
    // stay out.
    PlaceFont("C/a/b/c/d/e/f/g/ExampleSans-Regular.otf");
    std::string customerCopy = tree_.WriteFile("C/x/ExampleSans-Regular_0.otf",
                                               FixtureFont("customer", "ExampleSans-Regular"));
    // Each of these three breaks one rule: y holds the right name with the new release, z a name
    // that goes on after .otf and a font that is no target.
    PlaceFont("C/y/ExampleSans-Regular.otf", "new");
    PlaceFont("C/z/ExampleSans-Regular.otf.bak");
    tree_.WriteFile("C/z/ExampleSans-Bold.otf", FixtureFont("old", "ExampleSans-Bold"));

    EXPECT_EQ(Search(), 1);
    std::vector<std::string> found = FoundPaths();
    // The test does not rely on the order in which folders are listed. Sorted by bytes, "E" comes
    // before "a" and "a" before "x", which is the order of the expected list.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{atRoot, sixBelow, customerCopy}));
}

// With the old release's identity in the package, a file whose name and revision agree is found
// only when it is a copy of the release, whatever the length of its serials.
TEST_F(FolderSearchTest, WithTheReleasesIdentityLooksAlikeAreNotFound) {
    ctrl_->m_targetFonts[0]->oldReleaseIdentity =
        ComputeReleaseIdentity(ReadFixtureFont("old", "ExampleSans-Regular"));
    // Without an identity the search would have just name and revision to go by, and the
    // lookalikes below would prove nothing.
    ASSERT_TRUE(ctrl_->m_targetFonts[0]->oldReleaseIdentity);
    UseDrives({{"C/", kDriveFixed}});
    std::vector<std::string> copies;
    int folder = 0;
    // All variants carry the same file name, so each gets a numbered folder of its own. A variant
    // without differences counts as a true copy and is expected in the result.
    for (const ReleaseVariant& variant : OldReleaseVariants("ExampleSans-Regular")) {
        const std::string path =
            tree_.WriteFile("C/" + std::to_string(folder++) + "/ExampleSans-Regular.otf",
                            std::string(variant.image.begin(), variant.image.end()));
        if (variant.differences.empty()) copies.push_back(path);
    }
    EXPECT_EQ(Search(), 1);
    std::vector<std::string> found = FoundPaths();
    // The found paths are sorted as text while `copies` follows the folder numbers. The two orders
    // agree for one-digit numbers; "10" would sort before "2".
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, copies);
}

// One root of each drive type holds the same font, so the type alone decides which copy is found.
TEST_F(FolderSearchTest, ReportsEveryRootButSearchesOnlyFixedDrives) {
    UseDrives({{"A/", kDriveRemovable},
               {"C/", kDriveFixed},
               {"M/", kDriveRamDisk},
               {"N/", kDriveRemote},
               {"Q/", kDriveCdrom},
               {"U/", kDriveUnknown}});
    std::string fixedCopy;
    for (const char* drive : {"A", "C", "M", "N", "Q", "U"}) {
        std::string path = PlaceFont(std::string(drive) + "/fonts/ExampleSans-Regular.otf");
        if (std::string(drive) == "C") fixedCopy = path;
    }

    EXPECT_EQ(Search(), 1);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{fixedCopy});
    std::vector<std::string> driveTexts;
    for (const char* drive : {"A/", "C/", "M/", "N/", "Q/", "U/"}) {
        driveTexts.push_back(tree_.Path(drive) + "ドライブを検索しました。");
    }
    // The drive texts come before any text of the walk, so the first six are compared. Taking the
    // smaller size keeps resize from adding empty strings when fewer texts arrived.
    std::vector<std::string> texts = recorder_.texts;
    texts.resize(std::min(texts.size(), driveTexts.size()));
    EXPECT_EQ(texts, driveTexts);
    // m_driveStrings keeps all six roots, m_drives just the fixed one with its type.
    EXPECT_EQ(ctrl_->m_driveStrings.size(), driveTexts.size());
    EXPECT_EQ(ctrl_->m_drives, (std::map<std::string, int>{{tree_.Path("C/"), kDriveFixed}}));
}

// Having nothing to search is a success: the answer is 1, both roots are still reported, and the
// unchanged folder count shows that no walk took place.
TEST_F(FolderSearchTest, MachineWithoutFixedDrivesSearchesNothing) {
    UseDrives({{"A/", kDriveRemovable}, {"N/", kDriveRemote}});
    PlaceFont("A/ExampleSans-Regular.otf");
    unsigned foldersBefore = CFolderCheckCtrl::FolderCount();

    EXPECT_EQ(Search(), 1);
    EXPECT_TRUE(FoundPaths().empty());
    EXPECT_EQ(recorder_.texts.size(), 2u);
    EXPECT_EQ(CFolderCheckCtrl::FolderCount(), foldersBefore);
}

TEST_F(FolderSearchTest, UnavailableDriveListEndsTheSearch) {
    // nullopt stands for a list that could not be had, unlike a list without fixed drives, which
    // lets the search end with 1.
    ctrl_->SetDriveProvider(std::make_unique<CListedDriveProvider>(std::nullopt));
    EXPECT_EQ(Search(), 0);
    EXPECT_TRUE(recorder_.texts.empty());
    EXPECT_TRUE(FoundPaths().empty());
}

TEST_F(FolderSearchTest, StopDuringDriveCollectionOpensNoFolder) {
    UseDrives({{"C/", kDriveFixed}, {"D/", kDriveFixed}});
    PlaceFont("C/ExampleSans-Regular.otf");
    tree_.MakeFolder("C/sub");
    // The stop is answered to the very first text, that of C/, so D/ must not be reported any
    // more. C/sub is there because a walk would raise the folder count by it.
    recorder_.stopWhen = [](const std::string&) { return true; };
    unsigned foldersBefore = CFolderCheckCtrl::FolderCount();

    EXPECT_EQ(Search(), 0);
    EXPECT_EQ(recorder_.texts,
              std::vector<std::string>{tree_.Path("C/") + "ドライブを検索しました。"});
    EXPECT_TRUE(FoundPaths().empty());
    EXPECT_EQ(CFolderCheckCtrl::FolderCount(), foldersBefore);
}

TEST_F(FolderSearchTest, StopDuringTheWalkKeepsWhatWasFound) {
    UseDrives({{"C/", kDriveFixed}, {"D/", kDriveFixed}, {"E/", kDriveFixed}});
    std::string firstCopy = PlaceFont("C/fonts/ExampleSans-Regular.otf");
    // A progress text comes at each twentieth folder of the process, so 40 subfolders in a row are
    // sure to cause one inside D/ wherever the counter stands.
    for (int i = 0; i < 40; ++i) tree_.MakeFolder("D/folder" + std::to_string(i));
    PlaceFont("E/ExampleSans-Regular.otf");
    std::string secondDrive = tree_.Path("D/");
    // Both conditions are needed: the drive text of D/ starts the same way but comes before the
    // walk, and stopping there would leave C/ unsearched.
    recorder_.stopWhen = [&](const std::string& text) {
        return text.starts_with(secondDrive) && text.ends_with("を検索しています。");
    };

    EXPECT_EQ(Search(), 0);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{firstCopy});
    ASSERT_FALSE(recorder_.texts.empty());
    // The text that was answered with the stop must be the last one, so nothing is reported after
    // it.
    EXPECT_TRUE(recorder_.stopWhen(recorder_.texts.back()));
}

// Walks a tree of plain folders so that the process-wide folder counter stands at `remainder`
// modulo 20, whatever earlier tests have walked.
void BringFolderCountTo(unsigned remainder) {
    // Adding 20 first keeps the unsigned difference from wrapping below zero. With remainder 3 and
    // a counter at 5 modulo 20, (3 + 20 - 5) % 20 gives 18 folders, and 5 + 18 = 23 leaves 3.
    unsigned pad = (remainder + 20 - CFolderCheckCtrl::FolderCount() % 20) % 20;
    CTempTree padTree;
    for (unsigned i = 0; i < pad; ++i) padTree.MakeFolder("pad" + std::to_string(i));
    CMemoryResourceProvider noResources;
    CResFileCtrl noManifest(noResources);
    CFolderCheckCtrl padCtrl(noResources, noManifest);
    padCtrl.SetDriveProvider(std::make_unique<CListedDriveProvider>(
        std::vector<DriveRoot>{{padTree.Root(), kDriveFixed}}));
    // The drive's root is not counted itself, so the walk adds exactly `pad`. No callback is
    // passed, so these folders leave no texts in a test's recorder.
    ASSERT_EQ(padCtrl.Search(nullptr, nullptr), 1);
    ASSERT_EQ(CFolderCheckCtrl::FolderCount() % 20, remainder);
}

TEST_F(FolderSearchTest, EveryTwentiethSubfolderOfTheProcessIsReported) {
    struct Case {
        const char* name;
        unsigned countBefore;              // the counter modulo 20 before the search
        std::vector<const char*> folders;  // made below the row's folder; C/ and D/ are drives
        const char* reported;              // the one subfolder named in a progress text
    };
    // From 18, C/a is the 19th and C/a/b the 20th; in the second row D/b is the 20th, as the count
    // runs on from drive to drive. From 13, a to g make 14 to 20, so g is counted and reported
    // although it lies below the sixth level.
    const Case cases[] = {
        {"within a drive", 18, {"C/a/b"}, "C/a/b/"},
        {"across a drive boundary", 18, {"C/a", "D/b/c"}, "D/b/"},
        {"beyond the depth limit", 13, {"C/a/b/c/d/e/f/g/h"}, "C/a/b/c/d/e/f/g/"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string base = "row" + std::to_string(row++) + "/";
        // A new catalogue and a folder of its own keep each row free of the drives and folders of
        // the row before.
        ctrl_ = MakeCatalogue();
        UseDrives({{base + "C/", kDriveFixed}, {base + "D/", kDriveFixed}});
        for (const char* folder : c.folders) tree_.MakeFolder(base + folder);
        // This must come right before the search, since any other walk in the process would move
        // the counter.
        BringFolderCountTo(c.countBefore);
        recorder_.texts.clear();

        EXPECT_EQ(Search(), 1);
        EXPECT_EQ(recorder_.FolderTexts(),
                  std::vector<std::string>{tree_.Path(base + c.reported) + "を検索しています。"});
    }
}

TEST_F(FolderSearchTest, FolderNamedLikeAFontIsSearchedAsAFolder) {
    UseDrives({{"C/", kDriveFixed}});
    // The outer name matches the target's file name but is a folder: it must be entered, and not
    // be taken for a font.
    std::string inside = PlaceFont("C/ExampleSans-Regular.otf/ExampleSans-Regular.otf");

    EXPECT_EQ(Search(), 1);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{inside});
}

TEST_F(FolderSearchTest, CopiesInTwoFoldersGiveTwoRecordsButOneFileReachedTwiceGivesOne) {
    UseDrives({{"C/", kDriveFixed}, {"D/", kDriveFixed}});
    std::string first = PlaceFont("C/one/ExampleSans-Regular.otf");
    std::string second = PlaceFont("C/two/ExampleSans-Regular.otf");
    tree_.MakeFolder("C/three");
    tree_.MakeFolder("D/four");
    // Hard links are further names of one file, so these two share the identity of `first`, even
    // across the two drives and with the _0 name.
    std::filesystem::create_hard_link(first, tree_.Path("C/three/ExampleSans-Regular.otf"));
    std::filesystem::create_hard_link(first, tree_.Path("D/four/ExampleSans-Regular_0.otf"));

    EXPECT_EQ(Search(), 1);
    std::vector<std::string> found = FoundPaths();
    ASSERT_EQ(found.size(), 2u);
    std::vector<std::optional<FileIdentity>> identities;
    // Which of the three names of `first` is met first is left open, so identities are compared
    // instead of paths. Two that differ, each being `first` or `second`, mean one record for each
    // file.
    for (const std::string& path : found) identities.push_back(GetFileIdentity(path));
    EXPECT_NE(identities[0], identities[1]);
    for (const std::optional<FileIdentity>& identity : identities) {
        EXPECT_TRUE(identity == GetFileIdentity(first) || identity == GetFileIdentity(second));
    }
}

TEST_F(FolderSearchTest, CollectsDownloadedFilesOnlyInTheDownloadFolder) {
    UseDrives({{"C/", kDriveFixed}});
    const std::string addFolder = "Lumeca/Fonts/Download/add/";
    std::string collected = tree_.WriteFile("C/ProgramData/" + addFolder + "10234");
    std::string secondId = tree_.WriteFile("C/ProgramData/" + addFolder + "40567");
    const std::string notCollected[] = {
        "C/Other/10234",                                           // outside the download folder
        "C/ProgramData/" + addFolder + "10234.otf",                // not the bare ID
        "C/ProgramData/" + addFolder + "99999",                    // not an ID of the package
        "C/Users/someone/AppData/Roaming/" + addFolder + "20345",  // eight levels down
    };
    for (const std::string& path : notCollected) tree_.WriteFile(path);
    // The same file reached again through a hard link is collected once.
    tree_.MakeFolder("C/Backup/" + addFolder);
    // Either name may be the one collected. Both sort before the path ending in 40567, so
    // downloads[0] is this file in both cases and is checked by identity.
    std::filesystem::create_hard_link(collected, tree_.Path("C/Backup/" + addFolder + "10234"));

    EXPECT_EQ(Search(), 1);
    std::vector<std::string> downloads = DownloadPaths();
    std::sort(downloads.begin(), downloads.end());
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_EQ(GetFileIdentity(downloads[0]), GetFileIdentity(collected));
    EXPECT_EQ(downloads[1], secondId);
    EXPECT_TRUE(FoundPaths().empty());
}

// Folder and file names in any script are walked and named as they are, on Windows through the
// wide system interface.
TEST_F(FolderSearchTest, FindsCopiesInJapaneseFolders) {
    UseDrives({{"C/", kDriveFixed}});
    const std::string found = PlaceFont("C/フォント/書体/ExampleSans-Regular.otf");
    const std::string download = tree_.WriteFile("C/データ/Lumeca/Fonts/Download/add/30456");

    EXPECT_EQ(Search(), 1);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{found});
    EXPECT_EQ(DownloadPaths(), std::vector<std::string>{download});
    EXPECT_EQ(recorder_.texts.front(), tree_.Path("C/") + "ドライブを検索しました。");
}

// Runs the test inside `folder`, so that drives can be given as short relative roots.
class CWorkingFolder {
  public:
    // The old folder is saved in the initializer, before the body changes the working folder, so
    // that the destructor can go back to it.
    explicit CWorkingFolder(const std::string& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(TestPath(folder));
    }
    ~CWorkingFolder() { std::filesystem::current_path(previous_); }
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

  private:
    std::filesystem::path previous_;
};

TEST_F(FolderSearchTest, DownloadFolderMustStartAfterTheSixthByteOfThePath) {
    // The tree's full paths are too long to test the limit, so the drive is given relative to the
    // tree. The guard must outlive the search, and as a local it ends before the fixture's tree_
    // does.
    CWorkingFolder inTree(tree_.Root());
    // "x/abc" puts the download folder at byte 5 of the path, "x/abcd" at byte 6.
    tree_.WriteFile("x/abc/Lumeca/Fonts/Download/add/10234");
    // Both add folders lie five levels below x/, within the walk's depth, so the one letter more
    // in the parent's name decides.
    tree_.WriteFile("x/abcd/Lumeca/Fonts/Download/add/20345");
    // The root and the expected path are spelt with the system's separator, because the collected
    // path is compared as text.
    const auto native = [](std::string path) {
        std::replace(path.begin(), path.end(), '/', kPathSeparator);
        return path;
    };
    ctrl_->SetDriveProvider(std::make_unique<CListedDriveProvider>(
        std::vector<DriveRoot>{{native("x/"), kDriveFixed}}));

    EXPECT_EQ(Search(), 1);
    EXPECT_EQ(DownloadPaths(),
              std::vector<std::string>{native("x/abcd/Lumeca/Fonts/Download/add/20345")});
}

}  // namespace

}  // namespace tovrel
