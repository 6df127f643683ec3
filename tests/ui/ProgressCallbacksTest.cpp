// Both progress protocols end to end: the real search and the real engine report to the wait
// and progress dialogs on the fixture fonts, and the scripted user stops them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "discovery/FolderCheckCtrl.h"
#include "engine/OpenTypeManager.h"
#include "engine/RevisionResult.h"
#include "package/ResFileCtrl.h"
#include "platform/ListedDriveProvider.h"
#include "resources/ReportTexts.h"
#include "resources/ResourceIds.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/PackageFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "ui/ProgressDialog.h"
#include "ui/WaitDialog.h"

namespace tovrel {

namespace {

using Moment = DialogSnapshot::Moment;

// Twice the 20 folders between two folder reports, so a stop at the second report comes with part
// of the drive searched and part still ahead.
constexpr int kFoldersOnC = 40;

// Puts the real parts together: the package's manifest, the catalogue that searches for fonts, and
// a scripted user in place of a real one. Manifest and catalogue are constructed from the members
// above them, and script_ refers into dialogs_, so the order of the members matters.
class ProgressCallbacksTest : public ::testing::Test {
  protected:
    ProgressCallbacksTest() {
        // The manifest is loaded before the catalogue, which was constructed with it, builds its
        // list of targets.
        manifest_.Load();
        catalogue_.BuildTargetList();
        catalogue_.SetSearchTexts(ProgramSearchTexts());
    }

    // Returns the full path of the copy, in the form the tests compare with the paths the search
    // found and hand to the engine.
    std::string PlaceOldFont(const std::string& relative) {
        const std::vector<uint8_t> font = ReadFixtureFont("old", "ExampleSans-Regular");
        return tree_.WriteFile(relative, std::string(font.begin(), font.end()));
    }

    // Drive C: one accepted copy in each of 40 folders; drive D: one more copy.
    void MakeDrives() {
        for (int i = 0; i < kFoldersOnC; ++i) {
            // Two digits throughout (7 gives "07", 12 gives "12"), so no folder's path is the
            // beginning of another's. With "f1" and "f10", the prefix check on the folder where
            // the search stopped would also hit its neighbours.
            const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
            PlaceOldFont("C/f" + number + "/ExampleSans-Regular" + number + ".otf");
        }
        driveDCopy_ = PlaceOldFont("D/ExampleSans-Regular.otf");
        // C is listed before D, which is why a search stopped within C must not have found the
        // copy on D.
        catalogue_.SetDriveProvider(std::make_unique<CListedDriveProvider>(std::vector<DriveRoot>{
            {tree_.Path("C/"), kDriveFixed}, {tree_.Path("D/"), kDriveFixed}}));
    }

    std::vector<std::string> FoundPaths() const {
        std::vector<std::string> paths;
        for (const auto& found : catalogue_.m_foundFonts) paths.push_back(found->filePath);
        return paths;
    }

    CMemoryResourceProvider resources_ = LoadPackageFolder(kDemoPackageFolder);
    CResFileCtrl manifest_{resources_};
    CFolderCheckCtrl catalogue_{resources_, manifest_};
    CTempTree tree_;
    std::string driveDCopy_;
    CScriptedDialogs dialogs_;
    CScriptedBackend& script_ = dialogs_.Script();
};

TEST_F(ProgressCallbacksTest, StopConfirmedDuringTheSearchKeepsWhatWasFound) {
    MakeDrives();
    CWaitDialog wait;
    // The dialog must be there before the search starts, since the callback gets it as its context
    // and reports to it from the first drive on.
    ASSERT_TRUE(wait.CreateModeless(nullptr));
    // Two drive reports, then a folder report every 20 folders: C has exactly two of them.
    // The click arrives at the second, so at least 20 folders of C have been searched.
    script_.DuringPump(IDD_WAIT_DIALOG, ScriptAction::Press(IDC_STOP_SEARCH), 3)
        .Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(1));

    // 0 means the user stopped the search; one that runs to its end returns 1, as the next test
    // shows.
    EXPECT_EQ(catalogue_.Search(&CWaitDialog::SearchStatusCallback, &wait), 0);

    EXPECT_TRUE(script_.Failures().empty());
    // Both the click and the answer were used, so the question really came up and the search did
    // not end for another reason.
    EXPECT_EQ(script_.PendingSteps(), 0u);
    const std::vector<std::string> found = FoundPaths();
    EXPECT_GE(found.size(), 20u);
    EXPECT_LT(found.size(), static_cast<size_t>(kFoldersOnC));
    EXPECT_EQ(std::count(found.begin(), found.end(), driveDCopy_), 0);
    // The report that raised the question named the folder the search was about to enter.
    const std::string lastText = wait.statusText;
    ASSERT_TRUE(lastText.ends_with("を検索しています。")) << lastText;
    // Cuts the fixed ending off the status text, which leaves the folder's path alone.
    const std::string stoppedFolder = lastText.substr(0, lastText.find("を検索しています。"));
    for (const std::string& path : found) {
        EXPECT_TRUE(path.starts_with(tree_.Path("C/")));
        EXPECT_FALSE(path.starts_with(stoppedFolder)) << path;
    }
}

TEST_F(ProgressCallbacksTest, StopAnsweredNoLetsTheSearchFinish) {
    MakeDrives();
    CWaitDialog wait;
    ASSERT_TRUE(wait.CreateModeless(nullptr));
    // The click comes one pump later than the first, and button 2 answers no. The search must then
    // go on over both drives and find 40 + 1 = 41 copies.
    script_.DuringPump(IDD_WAIT_DIALOG, ScriptAction::Press(IDC_STOP_SEARCH), 1)
        .Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(2));
    EXPECT_EQ(catalogue_.Search(&CWaitDialog::SearchStatusCallback, &wait), 1);
    EXPECT_EQ(FoundPaths().size(), static_cast<size_t>(kFoldersOnC + 1));
    EXPECT_TRUE(script_.Failures().empty());
}

TEST_F(ProgressCallbacksTest, RevisionReportsUntilFullBars) {
    const std::string path = PlaceOldFont("fonts/ExampleSans-Regular.otf");
    CProgressDialog progress;
    ASSERT_TRUE(progress.CreateModeless(nullptr));
    COpenTypeManager manager(resources_, catalogue_);
    manager.SetReportTexts(ProgramRevisionTexts());
    EXPECT_EQ(manager.ReviseFont(path, &CProgressDialog::RevisionProgressCallback, &progress, 2, 1),
              kReviseOk);
    EXPECT_EQ(progress.FindControl(IDC_OVERALL_PROGRESS)->position, 100);
    EXPECT_EQ(progress.ControlText(IDC_CURRENT_PERCENT), "100%");
    EXPECT_EQ(progress.ControlText(IDC_HEADLINE), path + "の改訂をしています。");
    const std::vector<int>& sleeps = dialogs_.Sleeps();
    ASSERT_FALSE(sleeps.empty());
    EXPECT_EQ(sleeps.back(), 1000);
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 1000), 1);
    // Each report pumps once and sleeps once, and the full bars at the end add the single pause of
    // 1000. Ten reports would give 10 pumps and 11 sleeps, hence the 1 taken off.
    EXPECT_EQ(static_cast<int>(sleeps.size()) - 1, script_.PumpCount());
    // The font is revised in place: the same path now holds other bytes.
    EXPECT_NE(ReadTestFile(path), ReadFixtureFont("old", "ExampleSans-Regular"));
}

TEST_F(ProgressCallbacksTest, StopConfirmedDuringARevisionLeavesTheFontUntouched) {
    const std::string path = PlaceOldFont("fonts/ExampleSans-Regular.otf");
    CProgressDialog progress;
    ASSERT_TRUE(progress.CreateModeless(nullptr));
    // One pump passes before the click, so the revision has already reported once and is under way
    // when it is stopped.
    script_.DuringPump(IDD_PROGRESS_DIALOG, ScriptAction::Press(IDC_STOP_REVISION), 1)
        .Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(1));
    COpenTypeManager manager(resources_, catalogue_);
    manager.SetReportTexts(ProgramRevisionTexts());
    EXPECT_EQ(manager.ReviseFont(path, &CProgressDialog::RevisionProgressCallback, &progress, 1, 0),
              kReviseStopped);
    // A stopped revision must leave the file on the disk byte for byte as it was, however far the
    // engine had come.
    EXPECT_EQ(ReadTestFile(path), ReadFixtureFont("old", "ExampleSans-Regular"));
    EXPECT_EQ(script_.SnapshotsOf(IDD_MESSAGE_DIALOG, Moment::kModalWait).size(), 1u);
    EXPECT_TRUE(script_.Failures().empty());
}

}  // namespace

}  // namespace tovrel
