// The introduction: the manifest's text, "次へ" and Enter go on, "中　止" and Esc ask first.
#include <gtest/gtest.h>

#include "package/ResFileCtrl.h"
#include "platform/MemoryResourceProvider.h"
#include "resources/ResourceIds.h"
#include "support/ScriptedDialogs.h"
#include "ui/FormatMessageText.h"
#include "ui/StartDialog.h"

namespace tovrel {

namespace {

using Moment = DialogSnapshot::Moment;

// The test compares it whole with the text of IDC_FONT_TITLES, so the blank line after the first
// sentence, the two U+3000 spaces before a bullet and the final line break all count.
const std::string kDemoIntroduction =
    "このプログラムは、次の4書体のフォントを改訂版に更新します。\n\n"
    "\u3000\u3000・Example Sans Regular\n\u3000\u3000・Example Sans Bold\n"
    "\u3000\u3000・Example Serif Regular\n\u3000\u3000・Example Serif Bold\n";

TEST(StartDialogTest, AnswersByButtonKeyAndConfirmation) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, ScriptAction>> steps;
        int result;
        size_t questions;
    };
    const Case cases[] = {
        {"次へ", {{IDD_START_DIALOG, ScriptAction::Press(1)}}, kIdOk, 0},
        {"Enter", {{IDD_START_DIALOG, ScriptAction::Key(kVirtualKeyReturn)}}, kIdOk, 0},
        {"中　止, はい",
         {{IDD_START_DIALOG, ScriptAction::Press(2)}, {IDD_MESSAGE_DIALOG, ScriptAction::Press(1)}},
         kIdCancel,
         1},
        {"Esc, いいえ, then 次へ",
         {{IDD_START_DIALOG, ScriptAction::Key(kVirtualKeyEscape)},
          {IDD_MESSAGE_DIALOG, ScriptAction::Press(2)},
          {IDD_START_DIALOG, ScriptAction::Press(1)}},
         kIdOk,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so the snapshots counted below come from this case alone.
        CScriptedDialogs dialogs;
        for (const auto& [templateId, action] : c.steps) {
            dialogs.Script().Answer(templateId, action);
        }
        CStartDialog start;
        EXPECT_EQ(start.DoModal(), c.result);
        EXPECT_TRUE(dialogs.Script().Failures().empty());
        // A step left over means that a dialog closed too early: in the Esc case いいえ must bring
        // the introduction back, or the queued 次へ would stay pending.
        EXPECT_EQ(dialogs.Script().PendingSteps(), 0u);
        const auto questions = dialogs.Script().SnapshotsOf(IDD_MESSAGE_DIALOG, Moment::kModalWait);
        ASSERT_EQ(questions.size(), c.questions);
        for (const DialogSnapshot& question : questions) {
            EXPECT_EQ(question.Text(IDC_MESSAGE_TEXT),
                      LoadResourceString(IDS_CONFIRM_STOP_REVISION));
        }
        const auto waits = dialogs.Script().SnapshotsOf(IDD_START_DIALOG, Moment::kModalWait);
        ASSERT_FALSE(waits.empty());
        // The first wait is compared; the Esc case answers this dialog twice.
        EXPECT_EQ(waits[0].Text(IDC_FONT_TITLES), kDemoIntroduction);
    }
}

TEST(StartDialogTest, ManifestWithoutItsIntroductionLeavesTheFontListEmpty) {
    // The start dialog's section declares one title and gives it, but has no introduction text.
    // The title must not be shown in its place, so the field is expected empty rather than
    // "Example Sans".
    const std::string manifestText =
        "[UPDATE_FONT]\r\nMAXNUM=0\r\n[UPDATE_STARTDLG_STRING]\r\nMAXNUM=1\r\n"
        "FONT_TEXTTITLE1=Example Sans\r\n";
    CMemoryResourceProvider resources;
    resources.Add("INIFILE", 2000, std::vector<uint8_t>(manifestText.begin(), manifestText.end()));
    CResFileCtrl manifest(resources);
    manifest.Load();

    CScriptedDialogs dialogs;
    dialogs.Script().Answer(IDD_START_DIALOG, ScriptAction::Press(1));
    CStartDialog start(manifest);
    EXPECT_EQ(start.DoModal(), kIdOk);
    const auto waits = dialogs.Script().SnapshotsOf(IDD_START_DIALOG, Moment::kModalWait);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].Text(IDC_FONT_TITLES), "");
}

}  // namespace

}  // namespace tovrel
