#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/ListedDriveProvider.h"
#include "platform/ListedKnownFontPlaces.h"
#include "platform/MemoryResourceProvider.h"
#include "platform/posix/FontConfigLists.h"
#include "resources/ResourceIds.h"
#include "support/FixtureFonts.h"
#include "support/TempTree.h"

namespace tovrel {

namespace {

const std::vector<std::string> kDownloadIds = {"10234", "20345", "30456", "40567"};

std::string FixtureFont(const std::string& release, const std::string& name) {
    std::ifstream file(FixtureFontPath(release, name), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_FALSE(bytes.str().empty()) << release << "/" << name;
    return bytes.str();
}

// Records every status text and answers "stop" for the first text that `stopWhen` picks.
struct StatusRecorder {
    std::vector<std::string> texts;
    std::function<bool(const std::string&)> stopWhen = [](const std::string&) { return false; };

    static int Callback(const char* text, void* context) {
        auto* recorder = static_cast<StatusRecorder*>(context);
        recorder->texts.emplace_back(text);
        return recorder->stopWhen(text) ? 1 : 0;
    }

    std::vector<std::string> FolderTexts() const {
        std::vector<std::string> folderTexts;
        std::copy_if(texts.begin(), texts.end(), std::back_inserter(folderTexts),
                     [](const std::string& t) { return t.ends_with("を検索しています。"); });
        return folderTexts;
    }
};

class FolderSearchTest : public ::testing::Test {
  protected:
    FolderSearchTest() {
        std::string ids;
        for (const std::string& id : kDownloadIds) ids += id + "\n";
        resources_.Add(std::string(kDownloadIdResourceType), kDownloadIdResourceId,
                       std::vector<uint8_t>(ids.begin(), ids.end()));
        ctrl_ = MakeCatalogue();
    }

    // A catalogue whose one target is ExampleSans-Regular, release 1.000.
    std::unique_ptr<CFolderCheckCtrl> MakeCatalogue() {
        auto ctrl = std::make_unique<CFolderCheckCtrl>(resources_, manifest_);
        auto target = std::make_unique<TargetFontInfo>();
        target->fontFileName = "ExampleSans-Regular.otf";
        target->fileStem = "ExampleSans-Regular";
        target->fontFullName = "Example Sans Regular";
        target->baseRevision = 0x00010000;
        target->patchResId = 2001;
        ctrl->m_targetFonts.push_back(std::move(target));
        ctrl->SetKnownFontPlaces(std::make_unique<CListedKnownFontPlaces>(
            std::vector<std::string>{}, std::vector<std::string>{}));
        return ctrl;
    }

    // The drives, given as folders of the tree (made here) with their types.
    void UseDrives(const std::vector<std::pair<std::string, int>>& drives) {
        std::vector<DriveRoot> roots;
        for (const auto& [folder, type] : drives) roots.push_back({tree_.MakeFolder(folder), type});
        ctrl_->SetDriveProvider(std::make_unique<CListedDriveProvider>(roots));
    }

    // Places a copy of the fixture font `release`/ExampleSans-Regular.otf at `relative`.
    std::string PlaceFont(const std::string& relative, const std::string& release = "old") {
        return tree_.WriteFile(relative, FixtureFont(release, "ExampleSans-Regular"));
    }

    // The known font places: the font folders of users whose homes are `homes` and the font
    // files `listed`, all given relative to the tree.
    void UseKnownPlaces(const std::vector<std::string>& homes,
                        const std::vector<std::string>& listed) {
        std::vector<std::string> folders;
        for (const std::string& home : homes) {
            for (std::string& folder : UserFontFolders(tree_.Path(home))) {
                folders.push_back(std::move(folder));
            }
        }
        std::vector<std::string> files;
        for (const std::string& file : listed) files.push_back(tree_.Path(file));
        ctrl_->SetKnownFontPlaces(std::make_unique<CListedKnownFontPlaces>(folders, files));
    }

    int Search() { return ctrl_->Search(StatusRecorder::Callback, &recorder_); }

    std::vector<std::string> FoundPaths() const {
        std::vector<std::string> paths;
        for (const auto& found : ctrl_->m_foundFonts) paths.push_back(found->filePath);
        return paths;
    }

    std::vector<std::string> DownloadPaths() const { return ctrl_->m_downloadFiles; }

    CTempTree tree_;
    CMemoryResourceProvider resources_;
    CResFileCtrl manifest_{resources_};  // never loaded: the test names the targets itself
    std::unique_ptr<CFolderCheckCtrl> ctrl_;
    StatusRecorder recorder_;
};

TEST_F(FolderSearchTest, FindsAcceptedCopiesDownToSixLevelsBelowTheRoot) {
    UseDrives({{"C/", kDriveFixed}});
    std::string atRoot = PlaceFont("C/ExampleSans-Regular.otf");
    std::string sixBelow = PlaceFont("C/a/b/c/d/e/f/ExampleSans-Regular.otf");
    PlaceFont("C/a/b/c/d/e/f/g/ExampleSans-Regular.otf");
    std::string customerCopy = tree_.WriteFile("C/x/ExampleSans-Regular_0.otf",
                                               FixtureFont("customer", "ExampleSans-Regular"));
    PlaceFont("C/y/ExampleSans-Regular.otf", "new");
    PlaceFont("C/z/ExampleSans-Regular.otf.bak");
    tree_.WriteFile("C/z/ExampleSans-Bold.otf", FixtureFont("old", "ExampleSans-Bold"));

    EXPECT_EQ(Search(), 1);
    std::vector<std::string> found = FoundPaths();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{atRoot, sixBelow, customerCopy}));
}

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
    std::vector<std::string> texts = recorder_.texts;
    texts.resize(std::min(texts.size(), driveTexts.size()));
    EXPECT_EQ(texts, driveTexts);
    EXPECT_EQ(ctrl_->m_driveStrings.size(), driveTexts.size());
    EXPECT_EQ(ctrl_->m_drives, (std::map<std::string, int>{{tree_.Path("C/"), kDriveFixed}}));
}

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
    ctrl_->SetDriveProvider(std::make_unique<CListedDriveProvider>(std::nullopt));
    EXPECT_EQ(Search(), 0);
    EXPECT_TRUE(recorder_.texts.empty());
    EXPECT_TRUE(FoundPaths().empty());
}

TEST_F(FolderSearchTest, StopDuringDriveCollectionOpensNoFolder) {
    UseDrives({{"C/", kDriveFixed}, {"D/", kDriveFixed}});
    PlaceFont("C/ExampleSans-Regular.otf");
    tree_.MakeFolder("C/sub");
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
    for (int i = 0; i < 40; ++i) tree_.MakeFolder("D/folder" + std::to_string(i));
    PlaceFont("E/ExampleSans-Regular.otf");
    std::string secondDrive = tree_.Path("D/");
    recorder_.stopWhen = [&](const std::string& text) {
        return text.starts_with(secondDrive) && text.ends_with("を検索しています。");
    };

    EXPECT_EQ(Search(), 0);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{firstCopy});
    ASSERT_FALSE(recorder_.texts.empty());
    EXPECT_TRUE(recorder_.stopWhen(recorder_.texts.back()));
}

// Walks a tree of plain folders so that the process-wide folder counter stands at `remainder`
// modulo 20, whatever earlier tests have walked.
void BringFolderCountTo(unsigned remainder) {
    unsigned pad = (remainder + 20 - CFolderCheckCtrl::FolderCount() % 20) % 20;
    CTempTree padTree;
    for (unsigned i = 0; i < pad; ++i) padTree.MakeFolder("pad" + std::to_string(i));
    CMemoryResourceProvider noResources;
    CResFileCtrl noManifest(noResources);
    CFolderCheckCtrl padCtrl(noResources, noManifest);
    padCtrl.SetDriveProvider(std::make_unique<CListedDriveProvider>(
        std::vector<DriveRoot>{{padTree.Root(), kDriveFixed}}));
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
    const Case cases[] = {
        {"within a drive", 18, {"C/a/b"}, "C/a/b/"},
        {"across a drive boundary", 18, {"C/a", "D/b/c"}, "D/b/"},
        {"beyond the depth limit", 13, {"C/a/b/c/d/e/f/g/h"}, "C/a/b/c/d/e/f/g/"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string base = "row" + std::to_string(row++) + "/";
        ctrl_ = MakeCatalogue();
        UseDrives({{base + "C/", kDriveFixed}, {base + "D/", kDriveFixed}});
        for (const char* folder : c.folders) tree_.MakeFolder(base + folder);
        BringFolderCountTo(c.countBefore);
        recorder_.texts.clear();

        EXPECT_EQ(Search(), 1);
        EXPECT_EQ(recorder_.FolderTexts(),
                  std::vector<std::string>{tree_.Path(base + c.reported) + "を検索しています。"});
    }
}

TEST_F(FolderSearchTest, FolderNamedLikeAFontIsSearchedAsAFolder) {
    UseDrives({{"C/", kDriveFixed}});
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
    std::filesystem::create_hard_link(first, tree_.Path("C/three/ExampleSans-Regular.otf"));
    std::filesystem::create_hard_link(first, tree_.Path("D/four/ExampleSans-Regular_0.otf"));
    std::filesystem::create_symlink(second, tree_.Path("D/ExampleSans-Regular.otf"));

    EXPECT_EQ(Search(), 1);
    std::vector<std::string> found = FoundPaths();
    ASSERT_EQ(found.size(), 2u);
    std::vector<std::optional<FileIdentity>> identities;
    for (const std::string& path : found) identities.push_back(GetFileIdentity(path));
    EXPECT_NE(identities[0], identities[1]);
    for (const std::optional<FileIdentity>& identity : identities) {
        EXPECT_TRUE(identity == GetFileIdentity(first) || identity == GetFileIdentity(second));
    }
}

TEST_F(FolderSearchTest, SymbolicLinkToAFontIsNotListedButTheFontWhereItLives) {
    UseDrives({{"C/", kDriveFixed}});
    std::string outside = PlaceFont("elsewhere/ExampleSans-Regular.otf");
    std::string real = PlaceFont("C/real/ExampleSans-Regular.otf");
    tree_.MakeFolder("C/a");
    std::filesystem::create_symlink(outside, tree_.Path("C/ExampleSans-Regular.otf"));
    std::filesystem::create_symlink(real, tree_.Path("C/a/ExampleSans-Regular.otf"));

    EXPECT_EQ(Search(), 1);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{real});
}

TEST_F(FolderSearchTest, SymbolicLinkToAFolderIsNotFollowed) {
    UseDrives({{"C/", kDriveFixed}});
    PlaceFont("elsewhere/ExampleSans-Regular.otf");
    std::filesystem::create_directory_symlink(tree_.Path("elsewhere"), tree_.Path("C/link"));

    EXPECT_EQ(Search(), 1);
    EXPECT_TRUE(FoundPaths().empty());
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
    std::filesystem::create_hard_link(collected, tree_.Path("C/Backup/" + addFolder + "10234"));

    EXPECT_EQ(Search(), 1);
    std::vector<std::string> downloads = DownloadPaths();
    std::sort(downloads.begin(), downloads.end());
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_EQ(GetFileIdentity(downloads[0]), GetFileIdentity(collected));
    EXPECT_EQ(downloads[1], secondId);
    EXPECT_TRUE(FoundPaths().empty());
}

TEST_F(FolderSearchTest, UsersFontFoldersAreSearchedWhateverTheirDepthOnSearchedDrivesOnly) {
    UseDrives({{"C/", kDriveFixed}, {"A/", kDriveRemovable}});
    const std::string deepHome = "C/a/b/c/d/e/f/g/home/user/";
    std::string inLocalShare = PlaceFont(deepHome + ".local/share/fonts/ExampleSans-Regular.otf");
    std::string inDotFonts = PlaceFont(deepHome + ".fonts/sub/ExampleSans-Regular_0.otf");
    PlaceFont("A/home/user/.fonts/ExampleSans-Regular.otf");
    PlaceFont("outside/home/user/.fonts/ExampleSans-Regular.otf");
    std::filesystem::create_directory_symlink(tree_.Path("outside/home"), tree_.Path("C/linked"));
    PlaceFont("C/a/b/c/d/e/f/g/other/ExampleSans-Regular.otf");
    tree_.MakeFolder("C/hop");
    std::filesystem::create_directory_symlink(tree_.Path("C/a/b/c/d/e/f/g/other"),
                                              tree_.Path("C/hop/.fonts"));
    UseKnownPlaces({deepHome, "A/home/user/", "outside/home/user/", "C/linked/user/", "C/hop/",
                    "C/nobody-lives-here/"},
                   {});

    EXPECT_EQ(Search(), 1);
    std::vector<std::string> found = FoundPaths();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{inDotFonts, inLocalShare}));
}

TEST_F(FolderSearchTest, ListedFontsAreExaminedByTheWalksRulesWhateverTheirDepth) {
    UseDrives({{"C/", kDriveFixed}, {"A/", kDriveRemovable}});
    const std::string deep = "C/a/b/c/d/e/f/g/h/";
    std::string listedDeep = PlaceFont(deep + "ExampleSans-Regular.otf");
    PlaceFont(deep + "unlisted/ExampleSans-Regular.otf");
    PlaceFont(deep + "new/ExampleSans-Regular.otf", "new");
    tree_.WriteFile(deep + "ExampleSans-Bold.otf", FixtureFont("old", "ExampleSans-Bold"));
    PlaceFont("A/a/b/c/d/e/f/g/ExampleSans-Regular.otf");
    std::string linkTarget = PlaceFont("C/a/b/c/d/e/f/g/x/ExampleSans-Regular_12.otf");
    std::filesystem::create_symlink(linkTarget,
                                    tree_.Path("C/a/b/c/d/e/f/g/ExampleSans-Regular.otf"));
    UseKnownPlaces(
        {}, {deep + "ExampleSans-Regular.otf", deep + "new/ExampleSans-Regular.otf",
             deep + "ExampleSans-Bold.otf", "A/a/b/c/d/e/f/g/ExampleSans-Regular.otf",
             "C/a/b/c/d/e/f/g/ExampleSans-Regular.otf", "C/missing/ExampleSans-Regular.otf", deep});

    EXPECT_EQ(Search(), 1);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{listedDeep});
}

TEST_F(FolderSearchTest, FontMetByTheWalkAndInTheKnownPlacesGivesOneRecord) {
    UseDrives({{"C/", kDriveFixed}});
    std::string font = PlaceFont("C/home/user/.fonts/ExampleSans-Regular.otf");
    std::filesystem::create_hard_link(font,
                                      tree_.Path("C/home/user/.fonts/ExampleSans-Regular_0.otf"));
    UseKnownPlaces({"C/home/user/"}, {"C/home/user/.fonts/ExampleSans-Regular.otf",
                                      "C/home/user/.fonts/ExampleSans-Regular_0.otf"});

    EXPECT_EQ(Search(), 1);
    ASSERT_EQ(FoundPaths().size(), 1u);
    EXPECT_EQ(GetFileIdentity(FoundPaths()[0]), GetFileIdentity(font));
}

// Runs the test inside `folder`, so that drives can be given as short relative roots.
class CWorkingFolder {
  public:
    explicit CWorkingFolder(const std::string& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CWorkingFolder() { std::filesystem::current_path(previous_); }
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

  private:
    std::filesystem::path previous_;
};

TEST_F(FolderSearchTest, DownloadFolderMustStartAfterTheSixthByteOfThePath) {
    CWorkingFolder inTree(tree_.Root());
    // "x/abc" puts the download folder at byte 5 of the path, "x/abcd" at byte 6.
    tree_.WriteFile("x/abc/Lumeca/Fonts/Download/add/10234");
    tree_.WriteFile("x/abcd/Lumeca/Fonts/Download/add/20345");
    ctrl_->SetDriveProvider(
        std::make_unique<CListedDriveProvider>(std::vector<DriveRoot>{{"x/", kDriveFixed}}));

    EXPECT_EQ(Search(), 1);
    EXPECT_EQ(DownloadPaths(), std::vector<std::string>{"x/abcd/Lumeca/Fonts/Download/add/20345"});
}

// Makes file access in this thread act as an unprivileged user while it lives, when the test
// runs as root, whom folder permissions do not stop.
class CUnprivilegedReads {
  public:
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
    CUnprivilegedReads(const CUnprivilegedReads&) = delete;
    CUnprivilegedReads& operator=(const CUnprivilegedReads&) = delete;

  private:
    static constexpr uid_t kNobody = 65534;
    bool wasRoot_;
};

TEST_F(FolderSearchTest, UnreadableFolderIsPassedOverAndItsSiblingsSearched) {
    UseDrives({{"C/", kDriveFixed}});
    PlaceFont("C/a-locked/ExampleSans-Regular.otf");
    std::string open = PlaceFont("C/b-open/ExampleSans-Regular.otf");
    PlaceFont("C/c-locked/ExampleSans-Regular.otf");
    for (const char* folder : {"", "C", "C/b-open"}) chmod(tree_.Path(folder).c_str(), 0755);
    for (const char* folder : {"C/a-locked", "C/c-locked"}) chmod(tree_.Path(folder).c_str(), 0);

    {
        CUnprivilegedReads unprivileged;
        if (ListFolder(tree_.Path("C/b-open/")).empty()) {
            GTEST_SKIP() << "the temporary folder is not open to an unprivileged user";
        }
        ASSERT_TRUE(ListFolder(tree_.Path("C/a-locked/")).empty());
        EXPECT_EQ(Search(), 1);
    }
    for (const char* folder : {"C/a-locked", "C/c-locked"}) chmod(tree_.Path(folder).c_str(), 0755);
    EXPECT_EQ(FoundPaths(), std::vector<std::string>{open});
}

}  // namespace

}  // namespace tovrel
