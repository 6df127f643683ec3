// The progress dialog's side of the revision progress protocol.
#include <gtest/gtest.h>

#include <algorithm>

#include "resources/ResourceIds.h"
#include "support/ScriptedDialogs.h"
#include "ui/FormatMessageText.h"
#include "ui/ProgressDialog.h"

namespace tovrel {

namespace {

using Moment = DialogSnapshot::Moment;

// Calls ShowProgress directly, with no engine behind it, and reads the effect from the controls,
// the recorded sleeps and the script's journal. dialogs_ is declared before dialog_, so the
// scripted backend is in place when the dialog is created and outlives it.
class ProgressDialogTest : public ::testing::Test {
  protected:
    // EXPECT and not ASSERT, because a fatal assertion returns from the function, which a
    // constructor doesn't allow.
    ProgressDialogTest() { EXPECT_TRUE(dialog_.CreateModeless(nullptr)); }

    // Gives back what the engine would get: 0 to go on, 1 to stop.
    int Report(int overall, int current) {
        return dialog_.ShowProgress(overall, current, "/f/A.otfの改訂をしています。", "step");
    }

    // Counts how often the user was asked to confirm a stop, by the modal waits of the message
    // dialog.
    size_t Questions() const {
        return script_.SnapshotsOf(IDD_MESSAGE_DIALOG, Moment::kModalWait).size();
    }

    // The journal from the last "pump" on.
    std::vector<std::string> LastReport() const {
        const auto& journal = script_.Journal();
        // Searches from the end. base() of a reverse iterator points one past the entry found, so
        // base() - 1 is the "pump" itself: in {"show", "pump", "paint"} the result starts at index
        // 1. There must have been a report before, or there is no "pump" to start from.
        const auto pump = std::find(journal.rbegin(), journal.rend(), "pump");
        return {pump.base() - 1, journal.end()};
    }

    CScriptedDialogs dialogs_;
    CScriptedBackend& script_ = dialogs_.Script();
    CProgressDialog dialog_;
};

TEST_F(ProgressDialogTest, ReportSetsBarsPercentagesAndTextsThenPauses) {
    // Creating the dialog doesn't show it; the first report does.
    EXPECT_FALSE(dialog_.IsWindowVisible());
    EXPECT_EQ(Report(37, 50), 0);
    EXPECT_TRUE(dialog_.IsWindowVisible());
    EXPECT_EQ(dialog_.FindControl(IDC_OVERALL_PROGRESS)->position, 37);
    EXPECT_EQ(dialog_.FindControl(IDC_CURRENT_PROGRESS)->position, 50);
    EXPECT_EQ(dialog_.ControlText(IDC_OVERALL_PERCENT), "37%");
    EXPECT_EQ(dialog_.ControlText(IDC_CURRENT_PERCENT), "50%");
    EXPECT_EQ(dialog_.ControlText(IDC_HEADLINE), "/f/A.otfの改訂をしています。");
    EXPECT_EQ(dialog_.ControlText(IDC_STEP_TEXT), "step");
    EXPECT_EQ(dialogs_.Sleeps(), std::vector<int>{1});
    // The painting comes after the pump, within the same report, so the new values are on the
    // screen before the engine works on.
    EXPECT_EQ(LastReport(), (std::vector<std::string>{"pump", "paint 130/1009", "paint 130/1010"}));
}

TEST_F(ProgressDialogTest, FullBarsAreDrawnAndStayASecondOnlyAtOneHundredAndOneHundred) {
    struct Case {
        int overall, current;
        std::vector<int> sleeps;
        std::string lastJournalEntry;
    };
    // Both values must be 100 for the long pause. 100/99 is the last font still at work and 99/100
    // a font finished with more to do; each gets the short sleep alone. Only the full bars are
    // followed by a paint of the whole dialog, which comes last in the journal.
    const Case cases[] = {{100, 100, {1, 1000}, "paint 130"},
                          {100, 99, {1}, "paint 130/1010"},
                          {99, 100, {1}, "paint 130/1010"},
                          {0, 0, {1}, "paint 130/1010"}};
    for (const Case& c : cases) {
        // The case has its own script and dialog, used instead of the fixture's, so sleeps and
        // journal hold this one report.
        CScriptedDialogs dialogs;
        CProgressDialog dialog;
        ASSERT_TRUE(dialog.CreateModeless(nullptr));
        EXPECT_EQ(dialog.ShowProgress(c.overall, c.current, "", ""), 0);
        EXPECT_EQ(dialogs.Sleeps(), c.sleeps) << c.overall << "/" << c.current;
        EXPECT_EQ(dialogs.Script().Journal().back(), c.lastJournalEntry);
    }
}

TEST_F(ProgressDialogTest, ValuesOutsideTheRangeArePrintedAsTheyAre) {
    // The bars are held within 0 to 100 while the percentages show the number as given: 150 fills
    // the bar but reads "150%", and -5 empties it but reads "-5%".
    Report(150, -5);
    EXPECT_EQ(dialog_.FindControl(IDC_OVERALL_PROGRESS)->position, 100);
    EXPECT_EQ(dialog_.FindControl(IDC_CURRENT_PROGRESS)->position, 0);
    EXPECT_EQ(dialog_.ControlText(IDC_OVERALL_PERCENT), "150%");
    EXPECT_EQ(dialog_.ControlText(IDC_CURRENT_PERCENT), "-5%");
}

TEST_F(ProgressDialogTest, StopAnsweredNoIsForgotten) {
    script_.DuringPump(IDD_PROGRESS_DIALOG, ScriptAction::Press(IDC_STOP_REVISION))
        .Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(2));
    EXPECT_EQ(Report(10, 20), 0);
    // The no has to clear the request. If it stayed set, the second report would ask again.
    EXPECT_EQ(dialog_.cancelRequested, 0);
    EXPECT_EQ(Report(20, 40), 0);
    EXPECT_EQ(Questions(), 1u);
    EXPECT_TRUE(script_.Failures().empty());
}

TEST_F(ProgressDialogTest, ConfirmedStopSticksWithoutAskingAgain) {
    // The last click comes after the stop was confirmed. It must not raise a second question, and
    // each later report must go on returning 1, so an engine that reports again still learns of
    // the stop.
    script_.DuringPump(IDD_PROGRESS_DIALOG, ScriptAction::Press(IDC_STOP_REVISION))
        .Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(1))
        .DuringPump(IDD_PROGRESS_DIALOG, ScriptAction::Press(IDC_STOP_REVISION));
    EXPECT_EQ(Report(10, 20), 1);
    EXPECT_EQ(Report(20, 40), 1);
    EXPECT_EQ(Report(30, 60), 1);
    EXPECT_EQ(Questions(), 1u);
    EXPECT_TRUE(script_.Failures().empty());
}

TEST_F(ProgressDialogTest, TwoClicksBeforeAReportAskOnceAfterTheControlsAreSet) {
    script_.DuringPump(IDD_PROGRESS_DIALOG, ScriptAction::Press(IDC_STOP_REVISION))
        .DuringPump(IDD_PROGRESS_DIALOG, ScriptAction::Press(IDC_STOP_REVISION))
        .Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(2));
    EXPECT_EQ(Report(37, 50), 0);
    ASSERT_EQ(Questions(), 1u);
    const auto question = script_.SnapshotsOf(IDD_MESSAGE_DIALOG, Moment::kModalWait)[0];
    EXPECT_EQ(question.Text(IDC_MESSAGE_TEXT), LoadResourceString(IDS_CONFIRM_STOP_REVISION));
    // The progress dialog as it stood behind the open question. It already shows this report's
    // values, which proves that the controls are set first and the user is asked afterwards.
    const auto behind = script_.SnapshotsOf(IDD_PROGRESS_DIALOG, Moment::kBehind);
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_EQ(behind[0].Text(IDC_OVERALL_PERCENT), "37%");
    EXPECT_EQ(behind[0].Text(IDC_STEP_TEXT), "step");
    EXPECT_EQ(dialogs_.Sleeps(), std::vector<int>{1});
}

TEST_F(ProgressDialogTest, EnterAndEscapeDoNothing) {
    // Enter and Esc would end an ordinary dialog. Here they must neither hide it nor count as a
    // click on the stop button.
    for (int key : {kVirtualKeyReturn, kVirtualKeyEscape}) {
        script_.DuringPump(IDD_PROGRESS_DIALOG, ScriptAction::Key(key));
    }
    EXPECT_EQ(Report(10, 20), 0);
    EXPECT_TRUE(dialog_.IsWindowVisible());
    EXPECT_EQ(Questions(), 0u);
    EXPECT_TRUE(script_.Failures().empty());
}

TEST_F(ProgressDialogTest, HiddenDialogShowsAgainAtTheNextReport) {
    Report(10, 20);
    dialog_.ShowWindow(false);
    Report(20, 40);
    EXPECT_TRUE(dialog_.IsWindowVisible());
    // One "show" from the first report and one from the report after the hiding. A report to a
    // visible dialog adds none.
    EXPECT_EQ(std::count(script_.Journal().begin(), script_.Journal().end(), "show 130"), 2);
}

TEST_F(ProgressDialogTest, CallbackPassesTheReportOn) {
    // The dialog travels as the callback's last argument. A null step text shows as an empty one,
    // and without a dialog the callback returns 0, so the work goes on.
    EXPECT_EQ(CProgressDialog::RevisionProgressCallback(5, 50, "h", nullptr, &dialog_), 0);
    EXPECT_EQ(dialog_.ControlText(IDC_HEADLINE), "h");
    EXPECT_EQ(dialog_.ControlText(IDC_STEP_TEXT), "");
    EXPECT_EQ(CProgressDialog::RevisionProgressCallback(5, 50, "h", "s", nullptr), 0);
}

}  // namespace

}  // namespace tovrel
