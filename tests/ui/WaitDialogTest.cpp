// The wait dialog's side of the search status protocol.
#include <gtest/gtest.h>

#include "resources/ResourceIds.h"
#include "support/ScriptedDialogs.h"
#include "ui/FormatMessageText.h"
#include "ui/WaitDialog.h"

namespace tovrel {

namespace {

using Moment = DialogSnapshot::Moment;

class WaitDialogTest : public ::testing::Test {
  protected:
    WaitDialogTest() { EXPECT_TRUE(dialog_.CreateModeless(nullptr)); }

    // Calls the static callback with the dialog as its context pointer. The result is 0 to carry
    // on and 1 once a stop has been confirmed.
    int Report(const std::string& text) {
        return CWaitDialog::SearchStatusCallback(text.c_str(), &dialog_);
    }

    // Declaration order matters: script_ is bound through dialogs_, and dialog_ is destroyed
    // first, while the scripted dialogs still exist.
    CScriptedDialogs dialogs_;
    CScriptedBackend& script_ = dialogs_.Script();
    CWaitDialog dialog_;
};

TEST_F(WaitDialogTest, ReportShowsTheDialogAndItsTextWithoutPausing) {
    EXPECT_EQ(Report("C:/ドライブを検索しました。"), 0);
    EXPECT_TRUE(dialog_.IsWindowVisible());
    EXPECT_EQ(dialog_.ControlText(IDC_SEARCH_STATUS), "C:/ドライブを検索しました。");
    EXPECT_TRUE(dialogs_.Sleeps().empty());
    EXPECT_EQ(CWaitDialog::SearchStatusCallback(nullptr, &dialog_), 0);
    EXPECT_EQ(dialog_.ControlText(IDC_SEARCH_STATUS), "");
}

TEST_F(WaitDialogTest, QuestionComesBeforeTheNewText) {
    // The 1 lets one pump pass before the press, so "first" goes through undisturbed and the
    // question comes up during the second report. Button 2 declines it.
    script_.DuringPump(IDD_WAIT_DIALOG, ScriptAction::Press(IDC_STOP_SEARCH), 1)
        .Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(2));
    Report("first");
    EXPECT_EQ(Report("second"), 0);
    const auto behind = script_.SnapshotsOf(IDD_WAIT_DIALOG, Moment::kBehind);
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_EQ(behind[0].Text(IDC_SEARCH_STATUS), "first");
    EXPECT_EQ(dialog_.ControlText(IDC_SEARCH_STATUS), "second");
    const auto question = script_.SnapshotsOf(IDD_MESSAGE_DIALOG, Moment::kModalWait);
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(question[0].Text(IDC_MESSAGE_TEXT), LoadResourceString(IDS_CONFIRM_STOP_SEARCH));
    EXPECT_EQ(dialog_.cancelRequested, 0);
}

TEST_F(WaitDialogTest, ConfirmedStopSticksAndKeysDoNothing) {
    // No step has a delay, so both keys arrive ahead of the press in the first report. A key that
    // hid the dialog would leave the press without a visible target and show up in Failures().
    script_.DuringPump(IDD_WAIT_DIALOG, ScriptAction::Key(kVirtualKeyEscape))
        .DuringPump(IDD_WAIT_DIALOG, ScriptAction::Key(kVirtualKeyReturn))
        .DuringPump(IDD_WAIT_DIALOG, ScriptAction::Press(IDC_STOP_SEARCH))
        .Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(1));
    EXPECT_EQ(Report("a"), 1);
    EXPECT_TRUE(dialog_.IsWindowVisible());
    EXPECT_EQ(Report("b"), 1);
    // Still one question after two reports: the second returned 1 from the remembered answer,
    // without asking again.
    EXPECT_EQ(script_.SnapshotsOf(IDD_MESSAGE_DIALOG, Moment::kModalWait).size(), 1u);
    EXPECT_TRUE(script_.Failures().empty());
}

}  // namespace

}  // namespace tovrel
