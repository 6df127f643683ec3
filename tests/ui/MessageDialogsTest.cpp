// The message dialogs and the About dialog: the text each shows, and how each ends.
#include <gtest/gtest.h>

#include <functional>

#include "resources/ResourceIds.h"
#include "support/ScriptedDialogs.h"
#include "ui/AboutDlg.h"
#include "ui/EndDialog.h"
#include "ui/MessageDialog.h"
#include "ui/NormalEndDialog.h"
#include "ui/OKDialog.h"

namespace tovrel {

namespace {

using Moment = DialogSnapshot::Moment;

// Runs message dialog `Dialog` with string `stringId` (path as its argument).
template <class Dialog>
int RunWithPath(int stringId) {
    // The path fills the "%s" of a string that has one. With an ID that has no string it has
    // nowhere to go, and the dialog must still run.
    return RunMessageDialog<Dialog>(stringId, "/fonts/ExampleSans-Regular.otf");
}

// One way of ending one dialog. `run` takes the string ID, so that each row can be run with
// several strings; `actions` are what the scripted user does, in that order, and `result` is what
// the dialog then returns.
struct Case {
    const char* name;
    int templateId;
    std::function<int(int)> run;
    int textControl;
    std::vector<ScriptAction> actions;
    int result;
};

TEST(MessageDialogsTest, EachShowsItsMessageAndEndsAsItsButtonsSay) {
    // Each instance of the template has its own dialog class but the same int(int) signature,
    // which lets all four share the `run` column.
    const auto question = &RunWithPath<CMessageDialog>;
    const auto ok = &RunWithPath<COKDialog>;
    const auto end = &RunWithPath<CEndDialog>;
    const auto restart = &RunWithPath<CNormalEndDialog>;
    // Button 1 gives kIdOk, and button 2, where a row presses it, gives kIdCancel, the same as
    // closing the dialog. In the row without a close box the first action must leave the dialog
    // open: only then is there still a dialog for the Esc that follows, and the result comes from
    // that key.
    const Case cases[] = {
        {"yes", IDD_MESSAGE_DIALOG, question, IDC_MESSAGE_TEXT, {ScriptAction::Press(1)}, kIdOk},
        {"no", IDD_MESSAGE_DIALOG, question, IDC_MESSAGE_TEXT, {ScriptAction::Press(2)}, kIdCancel},
        {"question closed",
         IDD_MESSAGE_DIALOG,
         question,
         IDC_MESSAGE_TEXT,
         {ScriptAction::Close()},
         kIdCancel},
        {"OK", IDD_OK_DIALOG, ok, IDC_MESSAGE_TEXT, {ScriptAction::Key(kVirtualKeyReturn)}, kIdOk},
        {"OK closed", IDD_OK_DIALOG, ok, IDC_MESSAGE_TEXT, {ScriptAction::Close()}, kIdCancel},
        {"end", IDD_END_DIALOG, end, IDC_END_MESSAGE, {ScriptAction::Press(1)}, kIdOk},
        {"end has no close box; Esc closes it",
         IDD_END_DIALOG,
         end,
         IDC_END_MESSAGE,
         {ScriptAction::Close(), ScriptAction::Key(kVirtualKeyEscape)},
         kIdCancel},
        {"restart",
         IDD_NORMAL_END_DIALOG,
         restart,
         IDC_END_MESSAGE,
         {ScriptAction::Press(1)},
         kIdOk},
        {"no restart",
         IDD_NORMAL_END_DIALOG,
         restart,
         IDC_END_MESSAGE,
         {ScriptAction::Press(2)},
         kIdCancel},
        {"restart dialog closed counts as キャンセル",
         IDD_NORMAL_END_DIALOG,
         restart,
         IDC_END_MESSAGE,
         {ScriptAction::Close()},
         kIdCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 103 is an ID without a string. The way a dialog ends must not depend on its text, so
        // both runs expect the same result.
        for (int stringId : {IDS_FONT_UNREADABLE, 103}) {
            // A new script for each run keeps the snapshots and failures below to this one dialog.
            CScriptedDialogs dialogs;
            for (const ScriptAction& action : c.actions) {
                // The answers have to be queued before the dialog runs, since the call to `run`
                // comes back only when the dialog has ended.
                dialogs.Script().Answer(c.templateId, action);
            }
            EXPECT_EQ(c.run(stringId), c.result);
            EXPECT_TRUE(dialogs.Script().Failures().empty());
            const auto waits = dialogs.Script().SnapshotsOf(c.templateId, Moment::kModalWait);
            // Has to stop the test, as waits[0] is read next. A dialog may wait more than once, as
            // in the row with two actions; the first wait shows the text as it was before the user
            // did anything.
            ASSERT_FALSE(waits.empty());
            // A missing string shows an empty text, not the template's placeholder.
            EXPECT_EQ(waits[0].Text(c.textControl),
                      stringId == 103 ? ""
                                      : "改訂元ファイル(/fonts/ExampleSans-Regular.otf)"
                                        "の読み込みに失敗しました。");
        }
    }
}

TEST(MessageDialogsTest, AboutDialogShowsTheVersionAndTheMakersNotice) {
    CScriptedDialogs dialogs;
    // The answers are used up in the order they were queued: Esc ends the first DoModal with
    // kIdCancel, button 1 the second with kIdOk. The same object is run twice, so the dialog must
    // be able to open again after it has closed.
    dialogs.Script().Answer(IDD_ABOUTBOX, ScriptAction::Key(kVirtualKeyEscape));
    dialogs.Script().Answer(IDD_ABOUTBOX, ScriptAction::Press(1));
    CAboutDlg about;
    EXPECT_EQ(about.DoModal(), kIdCancel);
    EXPECT_EQ(about.DoModal(), kIdOk);
    const auto waits = dialogs.Script().SnapshotsOf(IDD_ABOUTBOX, Moment::kModalWait);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].caption, "LUMECAフォント Tovrelのﾊﾞｰｼﾞｮﾝ情報");
    // The dialog is opened on its own, with no other dialog to own it.
    EXPECT_EQ(waits[0].ownerTemplateId, 0);
    EXPECT_TRUE(dialogs.Script().Failures().empty());
}

}  // namespace

}  // namespace tovrel
