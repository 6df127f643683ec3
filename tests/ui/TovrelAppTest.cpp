// The whole run of the program on the scripted backend: real fonts in real temporary trees
// searched as drives, and stand-ins for the single-instance locks, the system checks and the
// system actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "discovery/FolderCheckCtrl.h"
#include "engine/OpenTypeManager.h"
#include "engine/RevisionResult.h"
#include "package/ResFileCtrl.h"
#include "platform/ListedDriveProvider.h"
#include "platform/ProgramResources.h"
#include "resources/ResourceIds.h"
#include "support/FakeSystem.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/ReleaseVariants.h"
#include "support/ScriptedDialogs.h"
#include "support/TempTree.h"
#include "ui/RevisionRun.h"
#include "ui/TovrelApp.h"
#include "ui/TovrelDlg.h"
#include "ui/UnattendedBackend.h"

namespace tovrel {
namespace {

using Moment = DialogSnapshot::Moment;

// The texts the user reads, exactly.
const std::string kRevisionDone =
    "改訂が正常に終了しました。\r\n\r\n改訂したフォントを有効にする為に、システムを再起動します。"
    "\r\n再起動する場合は、”再起動”を押してください。";
const std::string kRevisionStopped = "フォントの改訂を中止しました。";
// Shown when a search ends with no font, whereas kNoFontToRevise answers button 1 of a main dialog
// that is open with an empty list.
const std::string kNoFontFound =
    "該当するフォントがありませんでした。\r\n\r\n改訂プログラムを終了します。";
const std::string kNoFontToRevise =
    "改訂対象となるフォントが存在しません。\r\n改訂を開始できません。";
const std::string kPackageUnreadable = "改訂プログラムの差分ファイルの読み込みに失敗しました。";
const std::string kConfirmStopSearch =
    "改訂対象フォントの検索を中止します。\r\n\r\n中止する場合は、”はい”ボタン、\r\n"
    "中止しない場合は、”いいえ”ボタンを押してください。";
const std::string kConfirmStopRevision =
    "フォントの改訂を中止します。\r\n\r\n中止する場合は、”はい”ボタン、\r\n"
    "中止しない場合は、”いいえ”ボタンを押してください。";

// In these scripts 1 is the button that goes on or says はい, and 2 the one that declines: 2 on the
// introduction asks whether to stop, 2 on that question returns to the dialog before it, and 2 on
// the closing message leaves the system running.
ScriptAction Press(int id) {
    return ScriptAction::Press(id);
}

// A test lays out fonts, names drives and queues answers, then calls RunProgram or RunUnattended
// and reads `outcome_`, `calls_`, the log and the snapshots. GoogleTest builds a new fixture for
// each test, so these fields carry nothing over. A second run within one test shares the tree, the
// script and its journal with the first, while `outcome_` and `calls_` hold the latest run alone.
class TovrelAppTest : public ::testing::Test {
  protected:
    // Puts a copy of fixture font `name` of `release` at `relative` in the tree.
    std::string Install(const std::string& relative, std::string_view name,
                        std::string_view release = "customer") {
        const std::string path = tree_.Path(relative);
        // The slash stays in the cut: "C/fonts/A.otf" gives "C/fonts/". The folder is made before
        // the file is written into it.
        tree_.MakeFolder(relative.substr(0, relative.rfind('/') + 1));
        WriteTestFile(path, ReadFixtureFont(release, name));
        return path;
    }

    // Searches the folders `drives` of the tree (made here) as fixed drives, in name order.
    void UseDrives(const std::vector<std::string>& drives) {
        drives_.clear();
        for (const std::string& drive : drives) {
            drives_.push_back({tree_.MakeFolder(drive + "/"), kDriveFixed});
        }
    }

    // Builds new services from the fixture's fields for each run, since the program takes
    // ownership of them; a test changes a field before the call to change the next run. It returns
    // void because ASSERT_TRUE can only be used in a function that does.
    void RunProgram() {
        SystemServices services;
        services.executablePath = "/opt/tovrel/Update.exe";
        services.instanceLocks = std::make_unique<CFakeInstanceLocks>(locks_);
        services.environment = std::make_unique<CFakeOsEnvironment>(version_, administrator_);
        auto actions = std::make_unique<CFakeSystemActions>();
        // Ownership moves to the app, so this plain pointer serves only within this run. The calls
        // are copied to `calls_` while the app still exists, and tests read that copy.
        actions_ = actions.get();
        services.actions = std::move(actions);
        services.drives = std::make_unique<CListedDriveProvider>(drives_);
        // Declared before the app, which receives its address, so that it outlives the app.
        CRunLog log;
        ASSERT_TRUE(log.Open(tree_.Path(logName_)));
        CTovrelApp app(std::move(services), RunSettings{restart_, &log});
        EXPECT_FALSE(app.InitInstance());
        outcome_ = app.Outcome();
        calls_ = actions_->calls;
        // Checked after each run on behalf of the tests: a failure noted by the script, or an
        // answer that no dialog took, fails the test even when its own expectations hold.
        EXPECT_EQ(Script().Failures(), std::vector<std::string>{});
        EXPECT_EQ(Script().PendingSteps(), 0u);
    }

    // RunProgram with nobody at the screen: every dialog answered by the unattended backend.
    void RunUnattended() {
        // The exchange hands back the earlier backend. It has to stay alive here, as RunProgram
        // still reads Script() at its end, and it is put back for whatever the test does next.
        std::unique_ptr<CDialogBackend> scripted =
            InstallDialogBackend(std::make_unique<CUnattendedBackend>());
        RunProgram();
        InstallDialogBackend(std::move(scripted));
    }

    // The run's log, one entry per line, each without its time.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        const std::string text = ReadTestText(tree_.Path(logName_));
        size_t start = 0;
        // Takes only entries closed by a line break: for "ab\ncd\n" `start` moves 0, 3, 6 and ends
        // at the size of the text. For "ab\ncd" it stops at 3, and the check after the loop
        // reports the cut entry.
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = text.substr(start, end - start);
            // The time fills the 20 characters 0 to 19 and the space stands at 20, so the entry
            // itself begins at 21.
            EXPECT_EQ(line.find(' '), 20u) << line;  // "2026-01-31T12:00:00Z "
            lines.push_back(line.substr(21));
        }
        EXPECT_EQ(start, text.size()) << "the log ends in the middle of a line";
        return lines;
    }

    // Whether the log has a line that begins with `prefix`.
    bool Logged(const std::string& prefix) {
        const std::vector<std::string> lines = LogLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.starts_with(prefix); });
    }

    CScriptedBackend& Script() { return dialogs_.Script(); }

    // The text of `controlId` in each wait of dialog `templateId`.
    std::vector<std::string> Shown(int templateId, int controlId) {
        // One entry per wait, so comparing with a one-element vector also proves that the dialog
        // waited exactly once.
        std::vector<std::string> texts;
        for (const DialogSnapshot& s : Script().SnapshotsOf(templateId, Moment::kModalWait)) {
            texts.push_back(s.Text(controlId));
        }
        return texts;
    }

    // The rows of the main dialog's list when it first waited.
    std::vector<std::string> ListedFonts() {
        const auto waits = Script().SnapshotsOf(IDD_TOVREL_DIALOG, Moment::kModalWait);
        // An empty result can mean an empty list, no list control or a main dialog that never
        // waited. A test that cares must prove the wait in another way, such as by the script
        // steps that were consumed.
        if (waits.empty() || waits[0].Control(IDC_FONT_LIST) == nullptr) return {};
        return waits[0].Control(IDC_FONT_LIST)->rows;
    }

    bool WasCreated(int templateId) {
        // The closing space ends the number: "create 10 " does not match an entry that begins
        // "create 102 ".
        const std::string prefix = "create " + std::to_string(templateId) + " ";
        return std::any_of(Script().Journal().begin(), Script().Journal().end(),
                           [&](const std::string& line) { return line.starts_with(prefix); });
    }

    // True when the file at `path` is a revised release (fontRevision 1.001) and no longer
    // the customer's old bytes.
    static bool IsRevised(const std::string& path) {
        const std::vector<uint8_t> bytes = ReadTestFile(path);
        const auto head = FindFixtureTable(bytes, "head");
        // In 'head' the fontRevision is a big-endian 16.16 number at bytes 4 to 7. 00 01 00 42 is
        // 1 + 66/65536, about 1.00101, which reads as 1.001. The size is tested before the bytes
        // are read, so a missing table or a file cut short gives false.
        return head && bytes.size() > head->offset + 8 && bytes[head->offset + 4] == 0x00 &&
               bytes[head->offset + 5] == 0x01 && bytes[head->offset + 6] == 0x00 &&
               bytes[head->offset + 7] == 0x42;
    }

    static bool IsUntouched(const std::string& path, std::string_view name) {
        return ReadTestFile(path) == ReadFixtureFont("customer", name);
    }

    CScriptedDialogs dialogs_;
    CTempTree tree_;
    std::vector<DriveRoot> drives_;
    CFakeInstanceLocks locks_;
    // No value stands for a failed query of the system version; this default passes the check.
    std::optional<OsVersionRecord> version_ = OsVersionRecord{kPlatformPosix, 6, 1};
    bool administrator_ = true;
    CFakeSystemActions* actions_ = nullptr;
    std::vector<std::string> calls_;
    RestartMode restart_ = RestartMode::kPrompt;
    RunOutcome outcome_ = RunOutcome::kDone;
    std::string logName_ = "run.log";
};

TEST_F(TovrelAppTest, RevisesEveryFoundFontThenCancelLeavesTheSystemRunning) {
    UseDrives({"C"});
    const std::string regular = Install("C/fonts/ExampleSans-Regular.otf", "ExampleSans-Regular");
    // The "_1" in the file name must not keep the copy from being found as ExampleSans-Bold.
    const std::string bold = Install("C/fonts/ExampleSans-Bold_1.otf", "ExampleSans-Bold");
    const std::string serif = Install("C/more/ExampleSerif-Bold.otf", "ExampleSerif-Bold");
    const std::string newRelease =
        Install("C/new/ExampleSerif-Regular.otf", "ExampleSerif-Regular", "new");
    const std::string download = tree_.WriteFile("C/x/Lumeca/Fonts/Download/add/31841", "dl");
    Script()
        .Answer(IDD_START_DIALOG, Press(1))
        .Answer(IDD_TOVREL_DIALOG, Press(1))
        .Answer(IDD_NORMAL_END_DIALOG, Press(2));
    RunProgram();

    std::vector<std::string> listed = ListedFonts();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{bold, regular, serif}));
    for (const std::string& path : {regular, bold, serif}) EXPECT_TRUE(IsRevised(path)) << path;
    EXPECT_EQ(ReadTestFile(newRelease), ReadFixtureFont("new", "ExampleSerif-Regular"));
    EXPECT_FALSE(TestFileExists(download));
    EXPECT_EQ(Shown(IDD_NORMAL_END_DIALOG, IDC_END_MESSAGE), std::vector{kRevisionDone});
    // Declining the restart does not make this a plain kDone: the fonts are in place but still
    // need a restart to be taken up.
    EXPECT_EQ(outcome_, RunOutcome::kRestartNeeded);
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0], "broadcast");
    // Fonts in two folders were revised, and only the start of the single refresh call is
    // compared; the next test, with one folder, checks its full text.
    EXPECT_TRUE(calls_[1].starts_with("refresh ")) << calls_[1];
    // The main dialog hides for the revision and is not shown again.
    const auto& journal = Script().Journal();
    const auto hidden = std::find(journal.begin(), journal.end(), "hide 102");
    ASSERT_NE(hidden, journal.end());
    EXPECT_EQ(std::find(hidden, journal.end(), "show 102"), journal.end());
}

TEST_F(TovrelAppTest, RestartIsAskedForOnlyWithTheRestartButton) {
    UseDrives({"C"});
    Install("C/ExampleSans-Regular.otf", "ExampleSans-Regular");
    Script()
        .Answer(IDD_START_DIALOG, Press(1))
        .Answer(IDD_TOVREL_DIALOG, ScriptAction::Key(kVirtualKeyReturn))
        .Answer(IDD_NORMAL_END_DIALOG, Press(1));
    RunProgram();
    // Enter does here what button 1 does in the test above. The exact vector also fixes the order:
    // the refresh comes before the restart.
    EXPECT_EQ(calls_,
              (std::vector<std::string>{"broadcast", "refresh " + tree_.Path("C/"), "restart"}));
    EXPECT_EQ(outcome_, RunOutcome::kRestartStarted);
}

TEST_F(TovrelAppTest, SecondStartOfTheSameNameShowsNothing) {
    UseDrives({"C"});
    const std::string font = Install("C/ExampleSans-Regular.otf", "ExampleSans-Regular");
    // The program's path ends in "Update.exe" while the held name is "Update.EXE", and the two
    // must match. Each run makes its locks from `locks_`, so the new value set further down
    // affects the second run alone.
    locks_.heldElsewhere = {"Update.EXE"};
    RunProgram();
    EXPECT_TRUE(Script().Journal().empty());
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(outcome_, RunOutcome::kAnotherCopyRunning);
    EXPECT_TRUE(IsUntouched(font, "ExampleSans-Regular"));

    // A copy stored under another name runs.
    locks_.heldElsewhere = {"Other.EXE"};
    Script().Answer(IDD_START_DIALOG, Press(2)).Answer(IDD_MESSAGE_DIALOG, Press(1));
    RunProgram();
    EXPECT_TRUE(WasCreated(IDD_START_DIALOG));
}

TEST_F(TovrelAppTest, StopDuringTheSearchKeepsWhatWasFound) {
    // Pumps: one report per drive (C, D, E), then every 20th folder; D's forty folders give
    // the first folder report, after C was searched whole.
    UseDrives({"C", "D", "E"});
    const std::string inC = Install("C/ExampleSans-Regular.otf", "ExampleSans-Regular");
    // Forty folders exceed the 20 between two reports, so the stop falls within D, after C and
    // before E.
    for (int i = 0; i < 40; ++i) tree_.MakeFolder("D/f" + std::to_string(i) + "/");
    const std::string inE = Install("E/ExampleSans-Bold.otf", "ExampleSans-Bold");
    // The 3 equals the number of drives, as the 2 does in the next test, so the stop comes at the
    // folder report; another drive would need a higher count.
    Script()
        .Answer(IDD_START_DIALOG, Press(1))
        .DuringPump(IDD_WAIT_DIALOG, Press(IDC_STOP_SEARCH), 3)
        .Answer(IDD_MESSAGE_DIALOG, Press(1))
        .Answer(IDD_TOVREL_DIALOG, Press(1))
        .Answer(IDD_NORMAL_END_DIALOG, Press(2));
    RunProgram();
    EXPECT_EQ(Shown(IDD_MESSAGE_DIALOG, IDC_MESSAGE_TEXT), std::vector{kConfirmStopSearch});
    EXPECT_EQ(ListedFonts(), std::vector{inC});
    EXPECT_TRUE(IsRevised(inC));
    EXPECT_TRUE(IsUntouched(inE, "ExampleSans-Bold"));
}

TEST_F(TovrelAppTest, StopBeforeAnythingWasFoundEndsWithNoFontFound) {
    UseDrives({"C", "D"});
    // The folders are in C this time, so the stop comes before D and its font are reached.
    for (int i = 0; i < 40; ++i) tree_.MakeFolder("C/f" + std::to_string(i) + "/");
    const std::string inD = Install("D/ExampleSans-Regular.otf", "ExampleSans-Regular");
    Script()
        .Answer(IDD_START_DIALOG, Press(1))
        .DuringPump(IDD_WAIT_DIALOG, Press(IDC_STOP_SEARCH), 2)
        .Answer(IDD_MESSAGE_DIALOG, Press(1))
        .Answer(IDD_OK_DIALOG, Press(1));
    RunProgram();
    EXPECT_EQ(Shown(IDD_OK_DIALOG, IDC_MESSAGE_TEXT), std::vector{kNoFontFound});
    EXPECT_TRUE(Script().SnapshotsOf(IDD_TOVREL_DIALOG, Moment::kModalWait).empty());
    EXPECT_TRUE(IsUntouched(inD, "ExampleSans-Regular"));
    EXPECT_TRUE(calls_.empty());
}

// A copy that the search accepts (its name, revision and tables are the release's) but the
// revision refuses: its 'BASE' table (186 bytes) moved to the end of the file, without the
// padding to a multiple of 4 that the revision reads.
std::vector<uint8_t> UnusableCustomerCopy(std::string_view name) {
    std::vector<uint8_t> bytes = ReadFixtureFont("customer", name);
    const auto base = FindFixtureTable(bytes, "BASE");
    // 186 % 4 is 2, so this table needs two bytes of padding. With a length that is a multiple of
    // 4 nothing would be missing at the end, and the copy would not be refused for the reason the
    // tests rely on.
    if (!base || base->length % 4 == 0) {
        ADD_FAILURE() << "no 'BASE' table of a length that needs padding";
        return bytes;
    }
    // Copied before the record changes, because the table is found through the offset in that
    // record. `end` is likewise taken before the insert: the old file size is where the moved
    // table will start.
    const std::vector<uint8_t> table = FixtureTableBytes(bytes, "BASE");
    const size_t end = bytes.size();
    // A table record holds tag, checksum, offset and length, 4 bytes each, so the offset is at
    // bytes 8 to 11, highest byte first. An `end` of 0x00012345 is written as 00, 01, 23, 45.
    // Checksum and length stay, as the data is the same; the old bytes remain in the file without
    // this record pointing to them.
    for (int shift = 24, at = 8; shift >= 0; shift -= 8, ++at) {
        bytes[base->recordOffset + static_cast<size_t>(at)] = static_cast<uint8_t>(end >> shift);
    }
    bytes.insert(bytes.end(), table.begin(), table.end());
    return bytes;
}

TEST_F(TovrelAppTest, FirstOfTwoFailingEndsTheRunWithItsPath) {
    UseDrives({"C", "D"});
    const std::string first = tree_.Path("C/ExampleSans-Regular.otf");
    WriteTestFile(first, UnusableCustomerCopy("ExampleSans-Regular"));
    const std::string second = Install("D/ExampleSans-Bold.otf", "ExampleSans-Bold");
    const std::string download = tree_.WriteFile("D/x/Lumeca/Fonts/Download/add/31842", "dl");
    Script()
        .Answer(IDD_START_DIALOG, Press(1))
        .Answer(IDD_TOVREL_DIALOG, Press(1))
        .Answer(IDD_END_DIALOG, Press(1));
    RunProgram();
    EXPECT_EQ(ListedFonts(), (std::vector{first, second}));
    EXPECT_EQ(Shown(IDD_END_DIALOG, IDC_END_MESSAGE),
              std::vector<std::string>{"改訂元ファイル(" + first + ")の読み込みに失敗しました。"});
    EXPECT_TRUE(IsUntouched(second, "ExampleSans-Bold"));
    // Download copies are deleted only after a successful revision, so this one must survive.
    EXPECT_TRUE(TestFileExists(download));
    EXPECT_EQ(calls_, std::vector<std::string>{"broadcast"});
    EXPECT_FALSE(WasCreated(IDD_NORMAL_END_DIALOG));
    EXPECT_EQ(outcome_, RunOutcome::kFailed);
    EXPECT_TRUE(Logged("revise: " + first + ": result 1 ")) << ReadTestText(tree_.Path("run.log"));
}

// Copies changed after the search listed them (between the first font's revision and theirs)
// are skipped and reported, and the loop goes on; a copy that is still the listed release but
// cannot be revised ends it. The closing message names the first skipped copy.
TEST_F(TovrelAppTest, CopiesChangedSinceTheSearchAreSkippedAndTheOthersRevised) {
    // These paths stand for the list a search has already made. Index 0 is revised, 1 to 3 change
    // under way, 4 ends the loop and 5 must never be reached.
    const std::vector<std::string> paths = {
        Install("C/ExampleSans-Regular.otf", "ExampleSans-Regular"),
        Install("D/ExampleSans-Bold.otf", "ExampleSans-Bold"),
        Install("E/ExampleSerif-Regular.otf", "ExampleSerif-Regular"),
        Install("F/ExampleSerif-Bold.otf", "ExampleSerif-Bold"),
        tree_.Path("G/ExampleSerif-Regular.otf"),
        Install("H/ExampleSans-Regular.otf", "ExampleSans-Regular"),
    };
    tree_.MakeFolder("G/");
    WriteTestFile(paths[4], UnusableCustomerCopy("ExampleSerif-Regular"));
    // The callback gets its state through the void* context, so what it needs travels in this
    // struct. `made` limits the changes to the first report; a repeated create_hard_link would
    // throw because the second name already exists.
    struct Changes {
        const std::vector<std::string>& paths;
        const CTempTree& tree;
        bool made = false;
    } changes{paths, tree_};
    const auto changeAtFirstReport = [](int, int, const char*, const char*, void* context) {
        auto& pending = *static_cast<Changes*>(context);
        if (pending.made) return 0;
        pending.made = true;
        // A second name for one copy, another fontRevision for the next, the next gone.
        std::filesystem::create_hard_link(TestPath(pending.paths[1]),
                                          TestPath(pending.tree.Path("D/second.otf")));
        std::vector<uint8_t> bytes = ReadTestFile(pending.paths[2]);
        // Byte 7 of 'head' is the lowest of fontRevision, so the flip changes the number by
        // 1/65536 and leaves the rest of the file alone. That is enough for the copy to count as
        // changed.
        bytes[FindFixtureTable(bytes, "head")->offset + 7] ^= 1;
        WriteTestFile(pending.paths[2], bytes);
        std::filesystem::remove(TestPath(pending.paths[3]));
        return 0;
    };
    std::vector<std::string> turns;
    // An entry reads path, result, then flags, as in "... 1 skipped" for paths[1]. The flag is
    // needed because a skipped copy and the one that ends the loop both carry result 1.
    const auto recordTurn = [&turns](const FontTurn& turn) {
        turns.push_back(turn.path + " " + std::to_string(turn.result) +
                        (turn.skipped ? " skipped" : "") + (turn.atRestart ? " at restart" : ""));
    };
    const RevisionRun run = ReviseFontsInTurn(paths, ProgramResources(), *GetFolderCheckCtrl(),
                                              changeAtFirstReport, &changes, recordTurn);
    EXPECT_EQ(turns, (std::vector{paths[0] + " 0", paths[1] + " 1 skipped", paths[2] + " 1 skipped",
                                  paths[3] + " 1 skipped", paths[4] + " 1"}));
    EXPECT_EQ(run.skippedPaths, (std::vector{paths[1], paths[2], paths[3]}));
    EXPECT_EQ(run.result, kReviseFontUnusable);
    EXPECT_EQ(run.failedPath, paths[4]);
    // The first skipped copy goes before the failure: the message names paths[1], although
    // `failedPath` is paths[4].
    EXPECT_EQ(ClosingMessage(run.ClosingResult(), run.ClosingPath(), *GetFolderCheckCtrl()),
              "改訂元ファイル(" + paths[1] + ")の読み込みに失敗しました。");
    EXPECT_TRUE(IsRevised(paths[0]));
    EXPECT_TRUE(IsUntouched(paths[1], "ExampleSans-Bold"));
    EXPECT_TRUE(IsUntouched(paths[5], "ExampleSans-Regular"));
    // This test asked for both shared objects itself, outside a program run, and so releases them
    // itself, after the last use of the catalogue.
    ReleaseFolderCheckCtrl();
    ReleaseResFileCtrl();

    // Without a skip, the closing message is the one of the code that ended the loop.
    const RevisionRun plain{kReviseNotWritten, paths[0], {}};
    EXPECT_EQ(plain.ClosingResult(), kReviseNotWritten);
    EXPECT_EQ(plain.ClosingPath(), paths[0]);
}

TEST_F(TovrelAppTest, StopDuringTheSecondOfThreeFontsLeavesItAndTheThirdUntouched) {
    UseDrives({"C", "D", "E"});
    const std::string first = Install("C/ExampleSans-Regular.otf", "ExampleSans-Regular");
    const std::string second = Install("D/ExampleSans-Bold.otf", "ExampleSans-Bold");
    const std::string third = Install("E/ExampleSerif-Regular.otf", "ExampleSerif-Regular");
    // Learn how many reports one font's revision gives from a run of the first font alone.
    const int reportsPerFont = [&] {
        CTempTree alone;
        const std::string path = alone.Path("ExampleSans-Regular.otf");
        WriteTestFile(path, ReadFixtureFont("customer", "ExampleSans-Regular"));
        int reports = 0;
        COpenTypeManager manager(ProgramResources(), *GetFolderCheckCtrl());
        EXPECT_EQ(manager.ReviseFont(
                      path,
                      [](int, int, const char*, const char*, void* counted) {
                          ++*static_cast<int*>(counted);
                          return 0;
                      },
                      &reports, 1, 0),
                  kReviseOk);
        ReleaseFolderCheckCtrl();
        ReleaseResFileCtrl();
        return reports;
    }();
    // The reports of one font plus 1 carry the stop past the first font and into the second. This
    // counts on one pump per report.
    Script()
        .Answer(IDD_START_DIALOG, Press(1))
        .Answer(IDD_TOVREL_DIALOG, Press(1))
        .DuringPump(IDD_PROGRESS_DIALOG, Press(IDC_STOP_REVISION), reportsPerFont + 1)
        .Answer(IDD_MESSAGE_DIALOG, Press(1))
        .Answer(IDD_END_DIALOG, Press(1));
    RunProgram();
    EXPECT_EQ(Shown(IDD_MESSAGE_DIALOG, IDC_MESSAGE_TEXT), std::vector{kConfirmStopRevision});
    EXPECT_EQ(Shown(IDD_END_DIALOG, IDC_END_MESSAGE), std::vector{kRevisionStopped});
    EXPECT_TRUE(IsRevised(first));
    EXPECT_TRUE(IsUntouched(second, "ExampleSans-Bold"));
    EXPECT_TRUE(IsUntouched(third, "ExampleSerif-Regular"));
    // The first font was revised, yet no refresh follows a stopped run.
    EXPECT_EQ(calls_, std::vector<std::string>{"broadcast"});
    EXPECT_EQ(outcome_, RunOutcome::kStoppedByUser);
}

TEST_F(TovrelAppTest, PackageWithAMissingPatchOpensAnEmptyListThatCannotBeRevised) {
    UseDrives({"C"});
    const std::string font = Install("C/ExampleSans-Regular.otf", "ExampleSans-Regular");
    // The manifest declares four patches; the fourth did not load.
    CResFileCtrl& manifest = *GetResFileCtrl();
    manifest.m_entries.pop_back();
    manifest.m_count = 3;
    // After the package message the list opens empty. Button 1 brings the second message, closing
    // the window asks whether to stop and いいえ returns to the list, and only 2 followed by はい ends
    // the run.
    Script()
        .Answer(IDD_OK_DIALOG, Press(1))
        .Answer(IDD_TOVREL_DIALOG, Press(1))
        .Answer(IDD_OK_DIALOG, Press(1))
        .Answer(IDD_TOVREL_DIALOG, ScriptAction::Close())
        .Answer(IDD_MESSAGE_DIALOG, Press(2))
        .Answer(IDD_TOVREL_DIALOG, Press(2))
        .Answer(IDD_MESSAGE_DIALOG, Press(1));
    RunProgram();
    EXPECT_EQ(Shown(IDD_OK_DIALOG, IDC_MESSAGE_TEXT),
              (std::vector{kPackageUnreadable, kNoFontToRevise}));
    EXPECT_FALSE(WasCreated(IDD_START_DIALOG));
    EXPECT_FALSE(WasCreated(IDD_WAIT_DIALOG));
    EXPECT_EQ(ListedFonts(), std::vector<std::string>{});
    EXPECT_TRUE(IsUntouched(font, "ExampleSans-Regular"));
    EXPECT_TRUE(calls_.empty());
}

TEST_F(TovrelAppTest, RefusedEnvironmentShowsItsOneMessageAndEnds) {
    struct Case {
        const char* name;
        std::optional<OsVersionRecord> version;
        bool administrator;
        std::string message;
    };
    // The second row fails on both counts, with version 5.0 and no administrator rights, and
    // expects only the message about the system: the version is judged before the rights.
    const Case cases[] = {
        {"query failed", std::nullopt, true,
         "セットアップの初期化でエラーが発生しました。\r\nマシンを再起動後、今一度、改訂プログラム"
         "を"
         "実行して下さい。\r\n改善されない場合は、弊社サポートまで、ご連絡ください。"},
        {"Windows 2000", OsVersionRecord{kPlatformWin32Nt, 5, 0}, false,
         "このOSはサポートしていません。\r\n動作環境をご確認下さい。"},
        {"not administrator", OsVersionRecord{kPlatformPosix, 6, 1}, false,
         "現在、ログオンしているユーザの権限では、改訂できません。\r\nAdministrator権限のあるユ"
         "ーザで、ログオンしなおしてください。"},
    };
    UseDrives({"C"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedDialogs dialogs;
        version_ = c.version;
        administrator_ = c.administrator;
        dialogs.Script().Answer(IDD_OK_DIALOG, Press(1));
        // No drives are given, because a refused environment ends the run before any search.
        SystemServices services;
        services.instanceLocks = std::make_unique<CFakeInstanceLocks>();
        services.environment = std::make_unique<CFakeOsEnvironment>(version_, administrator_);
        services.actions = std::make_unique<CFakeSystemActions>();
        CTovrelApp app(std::move(services));
        app.InitInstance();
        const auto shown = dialogs.Script().SnapshotsOf(IDD_OK_DIALOG, Moment::kModalWait);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text(IDC_MESSAGE_TEXT), c.message);
        EXPECT_TRUE(dialogs.Script().Failures().empty());
        EXPECT_TRUE(dialogs.Script().SnapshotsOf(IDD_START_DIALOG, Moment::kShown).empty());
    }
}

TEST_F(TovrelAppTest, IntroductionStopAndAboutAndQuitConfirmation) {
    UseDrives({"C"});
    const std::string font = Install("C/ExampleSans-Regular.otf", "ExampleSans-Regular");
    // 中　止 in the introduction, confirmed: nothing is searched.
    Script().Answer(IDD_START_DIALOG, Press(2)).Answer(IDD_MESSAGE_DIALOG, Press(1));
    RunProgram();
    EXPECT_FALSE(WasCreated(IDD_WAIT_DIALOG));
    EXPECT_EQ(outcome_, RunOutcome::kStoppedByUser);

    // The About entry of the window menu, then Esc on the list: いいえ keeps it, はい ends.
    CScriptedDialogs second;
    second.Script()
        .Answer(IDD_START_DIALOG, Press(1))
        .Answer(IDD_TOVREL_DIALOG, ScriptAction::SystemCommand(IDM_ABOUTBOX))
        .Answer(IDD_ABOUTBOX, Press(1))
        .Answer(IDD_TOVREL_DIALOG, ScriptAction::Key(kVirtualKeyEscape))
        .Answer(IDD_MESSAGE_DIALOG, Press(2))
        .Answer(IDD_TOVREL_DIALOG, Press(2))
        .Answer(IDD_MESSAGE_DIALOG, Press(1));
    SystemServices services;
    services.instanceLocks = std::make_unique<CFakeInstanceLocks>();
    services.environment = std::make_unique<CFakeOsEnvironment>();
    services.actions = std::make_unique<CFakeSystemActions>();
    services.drives = std::make_unique<CListedDriveProvider>(drives_);
    CTovrelApp(std::move(services)).InitInstance();
    EXPECT_TRUE(second.Script().Failures().empty());
    EXPECT_EQ(second.Script().PendingSteps(), 0u);
    const auto main = second.Script().SnapshotsOf(IDD_TOVREL_DIALOG, Moment::kModalWait);
    ASSERT_FALSE(main.empty());
    ASSERT_EQ(main[0].systemMenu.size(), 2u);
    EXPECT_EQ(main[0].systemMenu[1].commandId, IDM_ABOUTBOX);
    EXPECT_EQ(main[0].systemMenu[1].text, "LUMECA Tovrel2017のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    EXPECT_EQ(main[0].Control(IDC_FONT_LIST)->columns.at(0).heading, "フォント名");
    EXPECT_TRUE(IsUntouched(font, "ExampleSans-Regular"));
}

// Nobody at the screen: no dialog waits, each question takes the answer that goes on, and the
// log tells what happened, line by line.
TEST_F(TovrelAppTest, UnattendedRunRevisesWhatItFindsAndLogsWhy) {
    UseDrives({"C"});
    const std::string old = Install("C/fonts/ExampleSans-Regular.otf", "ExampleSans-Regular");
    const std::string revised =
        Install("C/fonts/ExampleSerif-Regular.otf", "ExampleSerif-Regular", "new");
    // Another font under a target's name.
    const std::string other = Install("C/other/ExampleSerif-Bold.otf", "ExampleSans-Bold");
    // A copy of the release that a font manager re-saved with a signature table.
    const std::string lookAlike = tree_.Path("C/other/ExampleSans-Bold.otf");
    // The search fields of an OpenType offset table are computed from the number of tables. With 9
    // tables rangeShift is 9 * 16 - 128 = 16, with 10 it is 32, so one added table shows there as
    // well as in the table list.
    WriteTestFile(lookAlike, WithTableAdded(ReadFixtureFont("customer", "ExampleSans-Bold"), "DSIG",
                                            {0, 0, 0, 1, 0, 0, 0, 0}));
    const std::string download = tree_.WriteFile("C/x/Lumeca/Fonts/Download/add/31841", "dl");
    RunUnattended();
    EXPECT_TRUE(IsRevised(old));
    EXPECT_EQ(outcome_, RunOutcome::kRestartNeeded);
    EXPECT_EQ(calls_, (std::vector<std::string>{"broadcast", "refresh " + tree_.Path("C/fonts/")}));
    const std::vector<std::string> lines = LogLines();
    const std::vector<std::string> expected = {
        "package: 4 fonts",
        "environment check: 7 (system supported, administrator rights)",
        "drive: " + tree_.Path("C/") + " (fixed)",
        "search drive: " + tree_.Path("C/"),
        "found: " + old + " (Example Sans Regular): to revise",
        "not taken: " + revised + ": already revised",
        "not taken: " + other +
            ": not the release: fontRevision 1.000, full name \"Example Sans Bold\" (the patch "
            "revises 1.000, \"Example Serif Bold\")",
        "not taken: " + lookAlike +
            ": a look-alike of the release: its full name and fontRevision agree, but the offset "
            "table's search fields differ, 'DSIG' is not in the release",
        "download copy: " + download + ": deleted after a successful revision",
        "revise: " + old + ": result 0 (revised, installed and verified)",
        "message: " + kRevisionDone,
        "delete download copy: " + download + ": deleted",
        "restart: not started; needed to take up the revised fonts",
    };
    // Each line is looked up by itself, so neither the order nor further lines matter. OneLine is
    // applied because the closing message contains line breaks, while a log entry fills one line.
    for (const std::string& line : expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), OneLine(line)), lines.end()) << line;
    }
}

TEST_F(TovrelAppTest, UnattendedOutcomes) {
    struct Case {
        const char* name;
        RestartMode restart;
        bool fontPresent;
        bool administrator;
        RunOutcome outcome;
        std::vector<std::string> calls;  // after the broadcast
        std::string logged;              // a line of the log begins so
    };
    // A forced restart takes effect only after a revision: with nothing found the same mode gives
    // kDone and no restart call.
    const Case cases[] = {
        {"restart forced",
         RestartMode::kForce,
         true,
         true,
         RunOutcome::kRestartStarted,
         {"refresh", "restart"},
         "restart: asked for"},
        {"no restart",
         RestartMode::kNever,
         true,
         true,
         RunOutcome::kRestartNeeded,
         {"refresh"},
         "restart: not started"},
        {"nothing found",
         RestartMode::kForce,
         false,
         true,
         RunOutcome::kDone,
         {},
         "message: 該当するフォントがありませんでした。"},
        {"not administrator",
         RestartMode::kPrompt,
         true,
         false,
         RunOutcome::kNotAdministrator,
         {},
         "message: 現在、ログオンしているユーザの権限では"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one tree, so each gets its own drive, D1 to D4; otherwise the third
        // case, which must find nothing, would find the first one's font. The log is named after
        // the drive, so a line of an earlier case cannot satisfy a later one.
        const std::string drive = "D" + std::to_string(++run);
        logName_ = drive + ".log";
        UseDrives({drive});
        if (c.fontPresent) Install(drive + "/ExampleSans-Regular.otf", "ExampleSans-Regular");
        restart_ = c.restart;
        administrator_ = c.administrator;
        RunUnattended();
        EXPECT_EQ(outcome_, c.outcome);
        std::vector<std::string> calls;
        // "refresh /x/D1/" becomes "refresh". For a call without a space, such as "restart", find
        // gives npos and substr keeps it whole.
        for (const std::string& call : calls_) calls.push_back(call.substr(0, call.find(' ')));
        if (!calls.empty() && calls[0] == "broadcast") calls.erase(calls.begin());
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(Logged(c.logged)) << ReadTestText(tree_.Path(logName_));
    }
}

TEST(UnattendedAnswerTest, EachDialogTakesTheAnswerThatGoesOn) {
    // はい to the question would stop the run, so IDD_MESSAGE_DIALOG has to give kIdCancel although
    // the introduction and the main dialog take kIdOk.
    const std::pair<int, int> cases[] = {
        {IDD_START_DIALOG, kIdOk},
        {IDD_TOVREL_DIALOG, kIdOk},
        {IDD_OK_DIALOG, kIdOk},
        {IDD_END_DIALOG, kIdOk},
        {IDD_MESSAGE_DIALOG, kIdCancel},     // the question whether to stop: いいえ
        {IDD_NORMAL_END_DIALOG, kIdCancel},  // no restart without a person
        {IDD_ABOUTBOX, kIdCancel},
    };
    for (const auto& [templateId, answer] : cases) {
        EXPECT_EQ(UnattendedAnswer(templateId), answer) << templateId;
    }
}

TEST(ClosingMessageTest, EachResultHasItsMessage) {
    // A reference to the shared object, so the release at the end has to follow its last use.
    const CFolderCheckCtrl& catalogue = *GetFolderCheckCtrl();
    // The "_1" matters: the message for an unusable patch must name ExampleSans-Bold.pa, without
    // the suffix, while the messages about font files repeat the path as it is.
    const std::string path = "/usr/share/fonts/ExampleSans-Bold_1.otf";
    const std::pair<int, std::string> cases[] = {
        {kReviseOk, kRevisionDone},
        {kReviseFontUnusable, "改訂元ファイル(" + path + ")の読み込みに失敗しました。"},
        {kReviseNotWritten, "新しいフォントファイル(" + path + ")の作成に失敗しました。"},
        {kReviseNoNameRecord, "新しいフォントファイル(" + path + ")の作成に失敗しました。"},
        {kRevisePatchUnusable, "改訂ファイル(ExampleSans-Bold.pa)の読み込みに失敗しました。"},
        {kReviseStopped, kRevisionStopped},
        {kReviseNoHeadRecord, kRevisionStopped},
    };
    for (const auto& [result, message] : cases) {
        EXPECT_EQ(ClosingMessage(result, path, catalogue), message) << result;
    }
    // A file name the catalogue does not know still gives a message, with empty brackets in place
    // of the patch's name.
    EXPECT_EQ(ClosingMessage(kRevisePatchUnusable, "/fonts/Unknown.otf", catalogue),
              "改訂ファイル()の読み込みに失敗しました。");
    ReleaseFolderCheckCtrl();
    ReleaseResFileCtrl();
}

}  // namespace
}  // namespace tovrel
