// The program's dialog templates. Each control is listed in tab order: id, kind, style,
// rectangle (x, y, width, height in dialog units), text.

#include "resources/DialogTemplates.h"

#include <algorithm>

#include "resources/ResourceIds.h"

namespace tovrel {

namespace {

using enum ControlKind;

// Title of both the introduction and the main dialog, so a change here shows in both.
constexpr std::string_view kMainCaption = "LUMECAフォント 改訂プログラム";
constexpr std::string_view kMessageCaption = "確\u3000認";
// Shared by the introduction, progress and wait dialogs. The main dialog's button spells the word
// without the full-width space, so it does not follow a change made here.
constexpr std::string_view kStopButton = "中\u3000止";
// The letters are full-width and belong to the name: a lookup by font name needs this spelling.
constexpr std::string_view kGothic = "ＭＳ Ｐゴシック";
constexpr std::string_view kShellDlg = "MS Shell Dlg";
// Shown in the two end dialogs until code sets the text of IDC_END_MESSAGE.
constexpr std::string_view kPlaceholder = "スタティック";

// Without a close box or window menu, the dialog is left through its button.
constexpr uint32_t kMessageDialogStyle = kDialogCaption | kDialogModalFrame;
// Closing counts as IDCANCEL, which is 2 on Windows: the same answer as button 2 in the yes/no and
// restart dialogs. The OK dialog has no button 2, so there closing gives an id that none of its
// buttons sends.
constexpr uint32_t kClosableMessageDialogStyle =
    kMessageDialogStyle | kDialogSystemMenu | kDialogCloseBox;
constexpr uint32_t kStatusEdit = kControlReadOnly | kControlMultiLine;
constexpr uint32_t kPercentEdit = kControlReadOnly | kControlBorder;
// A message can be selected and copied: it takes the focus, the status fields do not.
constexpr uint32_t kMessageEdit =
    kControlReadOnly | kControlMultiLine | kControlBorder | kControlTabStop;
constexpr uint32_t kBar = kControlSmooth | kControlBorder;

// The icon id is the last member, so the icon's row needs the empty {} for its text before it.
constexpr ControlTemplate kAboutControls[] = {
    {IDC_NONE, kIcon, 0, {11, 17, 20, 20}, {}, IDI_TOVREL},
    {IDC_NONE, kStaticText, 0, {40, 10, 145, 8}, "tovrel2017 Version 1.0"},
    {IDC_NONE, kStaticText, 0, {40, 25, 119, 8}, "© Lumeca. All rights reserved."},
    {1, kPushButton, kControlDefaultButton, {175, 35, 50, 14}, "OK"},
};

// Ids 1 and 2 are the values of IDOK and IDCANCEL on Windows. The list ends at y = 70 + 190 = 260,
// which leaves 5 units above the buttons at 265; a taller list would run into them.
constexpr ControlTemplate kMainControls[] = {
    {1, kPushButton, kControlDefaultButton, {210, 265, 115, 20}, "実行"},
    {2, kPushButton, 0, {130, 265, 65, 20}, "中止"},
    {IDC_NONE,
     kStaticText,
     0,
     {20, 10, 405, 45},
     "検索した結果、下記のフォントが改訂の対象となります。\n\n\n"
     "改訂を実行する場合は、”実行”を押してください。"},
    {IDC_FONT_LIST,
     kListView,
     kControlReportView | kControlBorder | kControlTabStop,
     {21, 70, 415, 190}},
};

// The number 21 is literal text, so it does not follow the package's font count. IDC_FONT_TITLES
// has an id so that code can set its text; its height of 65 holds eight lines of 8 units.
constexpr ControlTemplate kStartControls[] = {
    {1, kPushButton, kControlDefaultButton, {180, 160, 60, 20}, "次へ"},
    {2, kPushButton, 0, {70, 160, 65, 20}, kStopButton},
    {IDC_NONE,
     kStaticText,
     0,
     {10, 5, 290, 10},
     "ルメカの既存OpenTypeフォントに対する改訂プログラムです。"},
    {IDC_FONT_TITLES,
     kStaticText,
     kControlNoWordWrap,
     {10, 25, 300, 65},
     "ルメカフォント製品をご利用のお客様は、下記21フォントが改訂対象です。\n\n"},
    {IDC_NONE,
     kStaticText,
     0,
     {10, 100, 280, 45},
     "フォントの改訂を実行する前に、改訂に該当するフォントを検索します。\n\n"
     "ご利用のコンピュータ内のフォントを検索する場合は”次へ”を押してください。\n\n"
     "※この検索では、まだ改訂の実行ではありません。"},
};

// No button is the default here, so Enter does not stop a running revision. The stop button sends
// its own id, not 2, and so stays distinct from IDCANCEL. The overall bar ends at x = 67 + 301 =
// 368, 5 units before its percent field.
constexpr ControlTemplate kProgressControls[] = {
    {IDC_HEADLINE, kEdit, kStatusEdit, {63, 26, 305, 21}},
    {IDC_NONE, kStaticText, 0, {17, 61, 40, 8}, "全体の進捗"},
    {IDC_OVERALL_PROGRESS, kProgressBar, kBar, {67, 57, 301, 14}},
    {IDC_OVERALL_PERCENT, kEdit, kPercentEdit, {373, 56, 35, 14}},
    {IDC_STEP_TEXT, kEdit, kStatusEdit, {67, 81, 300, 25}},
    {IDC_NONE, kStaticText, 0, {17, 117, 40, 8}, "現在の進捗"},
    {IDC_CURRENT_PROGRESS, kProgressBar, kBar, {67, 112, 300, 14}},
    {IDC_CURRENT_PERCENT, kEdit, kPercentEdit, {373, 112, 40, 14}},
    {IDC_STOP_REVISION, kPushButton, 0, {173, 131, 76, 14}, kStopButton},
};

constexpr ControlTemplate kEndControls[] = {
    {1, kPushButton, kControlDefaultButton, {225, 68, 55, 14}, "はい"},
    {IDC_END_MESSAGE, kStaticText, 0, {15, 15, 250, 40}, kPlaceholder},
};

// The default button comes first in tab order although it stands to the right of the other one.
constexpr ControlTemplate kMessageControls[] = {
    {1, kPushButton, kControlDefaultButton, {142, 69, 50, 14}, "はい"},
    {2, kPushButton, 0, {65, 69, 50, 14}, "いいえ"},
    {IDC_MESSAGE_TEXT, kEdit, kMessageEdit, {7, 7, 252, 48}},
};

// The message box scrolls, so a text taller than its 51 units can still be read.
constexpr ControlTemplate kOkControls[] = {
    {1, kPushButton, kControlDefaultButton, {201, 69, 50, 14}, "はい"},
    {IDC_MESSAGE_TEXT, kEdit, kMessageEdit | kControlAutoVScroll, {7, 7, 244, 51}},
};

constexpr ControlTemplate kNormalEndControls[] = {
    {1, kPushButton, kControlDefaultButton, {150, 65, 60, 14}, "再起動"},
    {2, kPushButton, 0, {75, 65, 50, 14}, "キャンセル"},
    {IDC_END_MESSAGE, kStaticText, 0, {10, 10, 263, 45}, kPlaceholder},
};

constexpr ControlTemplate kWaitControls[] = {
    {IDC_NONE,
     kStaticText,
     0,
     {14, 6, 190, 27},
     "しばらくお待ちください。\n\n対象となるフォントを検索中です。"},
    {IDC_SEARCH_STATUS, kEdit, kStatusEdit, {14, 45, 200, 30}},
    {IDC_STOP_SEARCH, kPushButton, 0, {108, 104, 50, 14}, kStopButton},
};

// Rows stay in ascending id order, which AllDialogTemplates promises; insert a new template at its
// place. Each row only views its control array, which lives as long as the program.
constexpr DialogTemplate kTemplates[] = {
    {IDD_ABOUTBOX, "LUMECAフォント Tovrelのﾊﾞｰｼﾞｮﾝ情報", kGothic, 9, 235, 55,
     kDialogCaption | kDialogModalFrame, kAboutControls},
    {IDD_TOVREL_DIALOG, kMainCaption, kGothic, 9, 443, 301,
     kDialogCaption | kDialogSystemMenu | kDialogCloseBox | kDialogModalFrame | kDialogVisible |
         kDialogForeground | kDialogTaskBar | kDialogTopmost,
     kMainControls},
    {IDD_START_DIALOG, kMainCaption, kGothic, 9, 323, 187, kDialogCaption | kDialogModalFrame,
     kStartControls},
    {IDD_PROGRESS_DIALOG, "フォントを改訂中", kShellDlg, 8, 427, 166,
     kDialogCaption | kDialogModalFrame | kDialogCentered, kProgressControls},
    {IDD_END_DIALOG, kMessageCaption, kShellDlg, 8, 287, 90, kMessageDialogStyle, kEndControls},
    {IDD_MESSAGE_DIALOG, kMessageCaption, kShellDlg, 8, 266, 90, kClosableMessageDialogStyle,
     kMessageControls},
    {IDD_OK_DIALOG, kMessageCaption, kShellDlg, 8, 258, 90, kClosableMessageDialogStyle,
     kOkControls},
    {IDD_NORMAL_END_DIALOG, kMessageCaption, kShellDlg, 8, 282, 90, kClosableMessageDialogStyle,
     kNormalEndControls},
    {IDD_WAIT_DIALOG, "検索中", kGothic, 9, 275, 126,
     kDialogCaption | kDialogModalFrame | kDialogCentered, kWaitControls},
};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
    const auto found = std::find_if(std::begin(kTemplates), std::end(kTemplates),
                                    [id](const DialogTemplate& t) { return t.id == id; });
    // An iterator of a plain array is a pointer, so it can be returned as it is. It points into
    // static storage: the caller must not free it.
    return found == std::end(kTemplates) ? nullptr : found;
}

std::span<const DialogTemplate> AllDialogTemplates() {
    return kTemplates;
}

}  // namespace tovrel
