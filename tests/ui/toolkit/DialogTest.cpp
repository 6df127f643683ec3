// CDialog on the scripted backend: modal results from buttons, keys and the close box;
// modeless windows and pumps; command tables, key filters and data exchange.
#include <gtest/gtest.h>

#include <algorithm>

#include "resources/ResourceIds.h"
#include "support/ScriptedDialogs.h"
#include "ui/toolkit/DataExchange.h"
#include "ui/toolkit/Dialog.h"
#include "ui/toolkit/Edit.h"
#include "ui/toolkit/ListCtrl.h"
#include "ui/toolkit/MessagePump.h"
#include "ui/toolkit/ProgressCtrl.h"

namespace tovrel {

namespace {

using Moment = DialogSnapshot::Moment;

// Matches whole lines only, not parts of them.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The yes/no template (buttons 1 and 2, close box) with its message bound as a member.
class CQuestion : public CDialog {
  public:
    CQuestion() : CDialog(IDD_MESSAGE_DIALOG) {}
    std::string message = "question";

  protected:
    // One exchange serves both directions: it fills the control from the member when the dialog
    // starts, and stores the control's text in the member on OK.
    void DoDataExchange(CDataExchange& exchange) override {
        ExchangeText(exchange, IDC_MESSAGE_TEXT, message);
    }
};

// The wait template, modeless, with a command table entry for its button and a key filter.
class CCounter : public CDialog {
  public:
    CCounter() : CDialog(IDD_WAIT_DIALOG) {}
    int presses = 0;
    bool swallowKeys = false;
    void OnStop() { ++presses; }

  protected:
    std::span<const CommandEntry> Commands() const override {
        // The table is static because the returned span only points at it; a local array would be
        // gone by the time the caller reads it.
        static const CommandEntry commands[] = {OnCommandId(IDC_STOP_SEARCH, &CCounter::OnStop)};
        return commands;
    }
    bool PreTranslateMessage(const DialogMessage& message) override {
        // Returning true consumes the message, so the dialog's own handling of Enter and Esc does
        // not run.
        return swallowKeys && message.kind == DialogMessageKind::kKeyDown;
    }
};

class DialogTest : public ::testing::Test {
  protected:
    CScriptedDialogs dialogs_;
    CScriptedBackend& script_ = dialogs_.Script();
};

TEST_F(DialogTest, ModalResultsFromButtonsKeysAndCloseBox) {
    // Each action answers one wait of the modal dialog, so a row needs as many actions as it takes
    // to end the dialog, with only the last one ending it.
    struct Case {
        const char* name;
        int templateId;
        std::vector<ScriptAction> actions;
        int result;
    };
    const Case cases[] = {
        {"button 1", IDD_MESSAGE_DIALOG, {ScriptAction::Press(1)}, kIdOk},
        {"button 2", IDD_MESSAGE_DIALOG, {ScriptAction::Press(2)}, kIdCancel},
        {"Enter presses the default button",
         IDD_MESSAGE_DIALOG,
         {ScriptAction::Key(kVirtualKeyReturn)},
         kIdOk},
        {"Esc cancels", IDD_MESSAGE_DIALOG, {ScriptAction::Key(kVirtualKeyEscape)}, kIdCancel},
        {"close box cancels", IDD_NORMAL_END_DIALOG, {ScriptAction::Close()}, kIdCancel},
        {"no close box: closing does nothing, Esc still cancels",
         IDD_END_DIALOG,
         {ScriptAction::Close(), ScriptAction::Key(kVirtualKeyEscape)},
         kIdCancel},
        {"Enter on the restart dialog",
         IDD_NORMAL_END_DIALOG,
         {ScriptAction::Key(kVirtualKeyReturn)},
         kIdOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each row keeps steps, failures and snapshots of one case from leaking
        // into the counts of the next.
        CScriptedDialogs dialogs;
        for (const ScriptAction& action : c.actions) dialogs.Script().Answer(c.templateId, action);
        CDialog dialog(c.templateId);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_FALSE(dialog.HasWindow());
        EXPECT_TRUE(dialogs.Script().Failures().empty());
        // Together with the empty failure list this proves that the dialog took every step and did
        // not end before its last action.
        EXPECT_EQ(dialogs.Script().PendingSteps(), 0u);
        // One snapshot is taken per wait. The row without a close box expects two: Close() leaves
        // the dialog waiting, and Esc ends the second wait.
        EXPECT_EQ(dialogs.Script().SnapshotsOf(c.templateId, Moment::kModalWait).size(),
                  c.actions.size());
    }
}

TEST_F(DialogTest, ModalDialogShowsWhatInitialisationSetAndIsOwnedByTheMainDialog) {
    CDialog main(IDD_TOVREL_DIALOG);
    ASSERT_TRUE(main.Create(nullptr));
    // The question below is built without an owner, so the registered main dialog is what it gets
    // as its owner.
    SetMainDialog(&main);
    script_.Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(1));
    CQuestion question;
    question.message = "本当に？\r\n";
    EXPECT_EQ(question.DoModal(), kIdOk);
    // Only a pointer is registered, and main is a local of this test, so it is withdrawn before
    // main is destroyed.
    SetMainDialog(nullptr);

    const auto waits = script_.SnapshotsOf(IDD_MESSAGE_DIALOG, Moment::kModalWait);
    ASSERT_EQ(waits.size(), 1u);
    // The text comes through unchanged, including its trailing CR LF.
    EXPECT_EQ(waits[0].Text(IDC_MESSAGE_TEXT), "本当に？\r\n");
    EXPECT_EQ(waits[0].caption, "確\u3000認");
    EXPECT_EQ(waits[0].ownerTemplateId, IDD_TOVREL_DIALOG);
    EXPECT_TRUE(waits[0].visible);
    EXPECT_TRUE(waits[0].modal);
}

TEST_F(DialogTest, OkTakesTheDataBackFromTheControls) {
    class CEditing : public CQuestion {
      protected:
        bool OnInitDialog() override {
            CDialog::OnInitDialog();
            // Set after the base initialisation, so that nothing done there can replace "typed".
            // It stands in for the user's input, which OK must then copy into message over the
            // initial "question".
            SetControlText(IDC_MESSAGE_TEXT, "typed");
            return true;
        }
    } dialog;
    script_.Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(1));
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.message, "typed");
}

TEST_F(DialogTest, EndDialogDuringInitialisationEndsBeforeTheDialogIsShown) {
    class CRefusing : public CDialog {
      public:
        CRefusing() : CDialog(IDD_TOVREL_DIALOG) {}
        bool OnInitDialog() override {
            CDialog::OnInitDialog();
            // The result is set while DoModal is still initialising, so no answer is scripted: a
            // dialog that went on to wait would record a failure.
            EndDialog(0);
            return false;
        }
    } dialog;
    EXPECT_EQ(dialog.DoModal(), 0);
    // This template shows itself when it is created modeless, so the absence of a "show 102" line
    // means that the early end came before the showing.
    EXPECT_EQ(script_.Journal(), (std::vector<std::string>{"create 102 modal", "destroy 102"}));
    EXPECT_TRUE(script_.Failures().empty());
}

TEST_F(DialogTest, MissingTemplateGivesMinusOne) {
    CDialog dialog(4242);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create(nullptr));
    // The template is looked up before the backend is involved, so a failed lookup leaves no
    // "create" line.
    EXPECT_TRUE(script_.Journal().empty());
}

TEST_F(DialogTest, ModelessWindowShowsItselfOnlyWhenItsTemplateSaysSo) {
    CDialog main(IDD_TOVREL_DIALOG);
    CCounter wait;
    ASSERT_TRUE(main.Create(nullptr));
    ASSERT_TRUE(wait.Create(&main));
    // A dialog object holds one window at a time. While it has one, Create returns false and
    // DoModal returns -1, and the existing window stays as it is.
    EXPECT_FALSE(wait.Create(&main));
    EXPECT_EQ(wait.DoModal(), -1);
    EXPECT_TRUE(main.IsWindowVisible());
    EXPECT_FALSE(wait.IsWindowVisible());
    EXPECT_EQ(wait.Owner(), &main);

    wait.ShowWindow(true);
    wait.UpdateWindow();
    wait.EndDialog(kIdCancel);  // a modeless dialog only hides
    EXPECT_TRUE(wait.HasWindow());
    EXPECT_FALSE(wait.IsWindowVisible());
    wait.DestroyWindow();
    // The journal has one line per window operation and none for the refused Create and DoModal.
    // The main dialog has no "destroy 102" yet because it is still alive here.
    EXPECT_EQ(script_.Journal(),
              (std::vector<std::string>{"create 102 modeless", "show 102",
                                        "create 170 modeless owner 102", "show 170", "paint 170",
                                        "hide 170", "destroy 170"}));
}

TEST_F(DialogTest, PumpDeliversClicksThatArrivedMeanwhileThroughTheCommandTable) {
    CCounter wait;
    ASSERT_TRUE(wait.Create(nullptr));
    wait.ShowWindow(true);
    // The 2 lets two pumps pass before the first press. The second press has no delay of its own
    // but waits behind the first, so both arrive in the third pump: presses stays 0, 0 and then
    // jumps to 2.
    script_.DuringPump(IDD_WAIT_DIALOG, ScriptAction::Press(IDC_STOP_SEARCH), 2)
        .DuringPump(IDD_WAIT_DIALOG, ScriptAction::Press(IDC_STOP_SEARCH));
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(wait.presses, 0);
    PumpMessages();
    EXPECT_EQ(wait.presses, 2);
    EXPECT_EQ(script_.PumpCount(), 3);
    // A pump takes a snapshot of the open dialog even when it delivers nothing, hence three for
    // three pumps.
    EXPECT_EQ(script_.SnapshotsOf(IDD_WAIT_DIALOG, Moment::kPump).size(), 3u);
    EXPECT_TRUE(script_.Failures().empty());
}

TEST_F(DialogTest, KeyFilterSeesKeysBeforeTheDialog) {
    CCounter wait;
    ASSERT_TRUE(wait.Create(nullptr));
    wait.ShowWindow(true);
    wait.swallowKeys = true;
    // With the filter on, Esc is consumed and the window stays; the same key with the filter off
    // cancels the dialog.
    wait.DeliverKey(kVirtualKeyEscape);
    EXPECT_TRUE(wait.IsWindowVisible());
    wait.swallowKeys = false;
    wait.DeliverKey(kVirtualKeyEscape);
    EXPECT_FALSE(wait.IsWindowVisible());
    // A modeless dialog has no DoModal to return a value, but it still records how it was ended.
    EXPECT_EQ(wait.Result(), kIdCancel);
}

TEST_F(DialogTest, EnterPressesTheFocusedButtonElseTheDefault) {
    CCounter wait;
    ASSERT_TRUE(wait.Create(nullptr));
    wait.ShowWindow(true);
    // The second argument names the control with the focus. Enter presses that button, and the
    // press goes through the command table like a click.
    wait.DeliverKey(kVirtualKeyReturn, IDC_STOP_SEARCH);
    EXPECT_EQ(wait.presses, 1);
    wait.swallowKeys = true;
    // The filter comes before the focused button as well, so the count stays at 1.
    wait.DeliverKey(kVirtualKeyReturn, IDC_STOP_SEARCH);
    EXPECT_EQ(wait.presses, 1);
    wait.swallowKeys = false;
    // Without a focused button Enter acts as OK: the dialog hides with kIdOk, and the stop button
    // is not pressed.
    wait.DeliverKey(kVirtualKeyReturn);
    EXPECT_EQ(wait.presses, 1);
    EXPECT_FALSE(wait.IsWindowVisible());
    EXPECT_EQ(wait.Result(), kIdOk);
}

TEST_F(DialogTest, ClickDuringAPumpCanRunAModalDialogAnsweredByTheScript) {
    class CAsking : public CCounter {
      public:
        int answer = 0;
        // This hides the inherited handler instead of overriding it, since that one is not
        // virtual. Commands() is therefore overridden as well; the inherited table would still
        // call CCounter::OnStop.
        void OnStop() {
            CQuestion question;
            answer = question.DoModal();
        }

      protected:
        std::span<const CommandEntry> Commands() const override {
            static const CommandEntry commands[] = {OnCommandId(IDC_STOP_SEARCH, &CAsking::OnStop)};
            return commands;
        }
    } wait;
    ASSERT_TRUE(wait.Create(nullptr));
    wait.ShowWindow(true);
    script_.DuringPump(IDD_WAIT_DIALOG, ScriptAction::Press(IDC_STOP_SEARCH))
        .Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(2));
    // The modal dialog opens, is answered and closes inside this one call, so the answer can be
    // checked as soon as the pump returns.
    PumpMessages();
    EXPECT_EQ(wait.answer, kIdCancel);
    EXPECT_TRUE(Contains(script_.Journal(), "press 2 on 132"));
    EXPECT_TRUE(script_.Failures().empty());
}

TEST_F(DialogTest, ScriptThatDoesNotFitIsRecordedAndCancelsInsteadOfHanging) {
    // Answers form a queue. A step meant for another dialog is not skipped or dropped but stays at
    // the front until its dialog asks.
    script_.Answer(IDD_OK_DIALOG, ScriptAction::Press(1))
        .Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(7));
    CQuestion first;
    EXPECT_EQ(first.DoModal(), kIdCancel);  // the next step is for another dialog
    CDialog ok(IDD_OK_DIALOG);
    EXPECT_EQ(ok.DoModal(), kIdOk);
    CQuestion second;
    EXPECT_EQ(second.DoModal(), kIdCancel);  // no button 7, then the script is used up
    CCounter wait;
    script_.DuringPump(IDD_WAIT_DIALOG, ScriptAction::Press(IDC_STOP_SEARCH));
    PumpMessages();  // the wait dialog is not open
    ASSERT_TRUE(wait.Create(nullptr));
    script_.DuringPump(IDD_WAIT_DIALOG, ScriptAction::Press(IDC_STOP_SEARCH));
    PumpMessages();  // it is open, but hidden
    EXPECT_EQ(wait.presses, 0);
    // One failure for the first question, whose turn it was not; two for the second, from the
    // missing button 7 and then the empty script; and one for each of the two pumps whose press
    // had no visible window to go to.
    EXPECT_EQ(script_.Failures().size(), 5u);
}

TEST_F(DialogTest, ControlsReadAndChangeTheWindowState) {
    CDialog main(IDD_TOVREL_DIALOG);
    CListCtrl list;
    CProgressCtrl bar;
    // A control object does nothing until it is attached to a window, and reports -1 for the
    // insertion.
    EXPECT_EQ(list.InsertItem(0, "unbound"), -1);
    ASSERT_TRUE(main.Create(nullptr));
    list.Attach(main, IDC_FONT_LIST);
    EXPECT_EQ(list.InsertColumn(0, "フォント名", ColumnAlign::kLeft, 600), 0);
    list.SetExtendedStyle(kListFullRowSelect);
    // Inserting at 0 pushes existing rows down, so "/b" then "/a" gives "/a", "/b". An index past
    // the end appends: 9 becomes row 2 and that is what is returned.
    EXPECT_EQ(list.InsertItem(0, "/b"), 0);
    EXPECT_EQ(list.InsertItem(0, "/a"), 0);
    EXPECT_EQ(list.InsertItem(9, "/c"), 2);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0), "/a");
    // Reading past the last row gives an empty text, not an error.
    EXPECT_EQ(list.GetItemText(3), "");
    const ControlState* state = main.FindControl(IDC_FONT_LIST);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->rows, (std::vector<std::string>{"/a", "/b", "/c"}));
    EXPECT_TRUE(state->fullRowSelect);
    ASSERT_EQ(state->columns.size(), 1u);
    EXPECT_EQ(state->columns[0].widthPixels, 600);

    CDialog progress(IDD_PROGRESS_DIALOG);
    ASSERT_TRUE(progress.Create(nullptr));
    bar.Attach(progress, IDC_OVERALL_PROGRESS);
    // Each pair is the position set and the position kept: values are clamped to 0 to 100, so 150
    // gives 100 and -5 gives 0.
    for (auto [set, kept] : {std::pair{37, 37}, {150, 100}, {-5, 0}}) {
        bar.SetPos(set);
        EXPECT_EQ(bar.GetPos(), kept) << set;
    }
    CEdit edit;
    edit.Attach(progress, IDC_OVERALL_PERCENT);
    edit.SetText("37%");
    EXPECT_EQ(progress.ControlText(IDC_OVERALL_PERCENT), "37%");
    edit.UpdateWindow();
    // Updating a control paints that control alone; the line names the template and then the
    // control.
    EXPECT_EQ(script_.Journal().back(), "paint 130/1009");
    progress.DestroyWindow();
    // The control objects outlive the window they were attached to. Once it is destroyed they read
    // as empty, not as their last values of 37% or 100.
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_EQ(edit.Text(), "");
}

TEST_F(DialogTest, SystemMenuEntriesOnlyWhereTheTemplateHasAWindowMenu) {
    CDialog main(IDD_TOVREL_DIALOG);
    CDialog start(IDD_START_DIALOG);
    ASSERT_TRUE(main.Create(nullptr));
    ASSERT_TRUE(start.Create(nullptr));
    // Both dialogs get the same calls. The separator counts as an entry, so the main dialog ends
    // up with two, while the start dialog, whose template has no window menu, ignores both.
    for (CDialog* dialog : {&main, &start}) {
        dialog->AppendSystemMenuSeparator();
        dialog->AppendSystemMenuItem(16, "About");
    }
    EXPECT_EQ(main.SystemMenuItems().size(), 2u);
    EXPECT_TRUE(start.SystemMenuItems().empty());
}

// A screen that only counts what it is asked to do.
class CCountingScreen : public CDialogBackend {
  public:
    // The list is borrowed, not owned, so it must outlive the screen. The test declares it first
    // for that reason.
    explicit CCountingScreen(std::vector<std::string>* calls) : calls_(calls) {}
    void CreateDialogWindow(CDialog& d) override { Add("create", d); }
    void DestroyDialogWindow(CDialog& d) override { Add("destroy", d); }
    void DialogChanged(CDialog& d, DialogChange) override { Add("dialog", d); }
    void ControlChanged(CDialog& d, int, ControlChange) override { Add("control", d); }
    void Paint(CDialog& d, int) override { Add("paint", d); }
    // This entry is missing from the expected calls: with a script in front, the script does the
    // waiting and the screen's own loop is not entered.
    void RunModalLoop(CDialog& d) override { Add("modal loop", d); }
    void PumpMessages() override { calls_->push_back("pump"); }

  private:
    void Add(const std::string& what, const CDialog& d) {
        // Only the kind of call and the template id are kept. Which control changed, and how, is
        // left out, so the expected list depends on order and number alone.
        calls_->push_back(what + " " + std::to_string(d.TemplateId()));
    }
    std::vector<std::string>* calls_;
};

TEST(ScriptedBackendTest, ScriptAnswersWhileAScreenDrawsTheWindows) {
    std::vector<std::string> calls;
    auto backend = std::make_unique<CScriptedBackend>(std::make_unique<CCountingScreen>(&calls));
    backend->Answer(IDD_MESSAGE_DIALOG, ScriptAction::Press(1));
    // Installing hands back the backend that was active before. It has to be put back at the end
    // so that later tests do not run on this one.
    auto previous = InstallDialogBackend(std::move(backend));
    CQuestion question;
    EXPECT_EQ(question.DoModal(), kIdOk);
    InstallDialogBackend(std::move(previous));
    EXPECT_EQ(calls, (std::vector<std::string>{"create 132", "control 132", "dialog 132", "pump",
                                               "destroy 132"}));
}

}  // namespace

}  // namespace tovrel
