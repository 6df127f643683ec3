// The native dialogs of the Windows backend: every template made by the dialog manager with its
// own font, dialog units and rectangles; the controls showing the toolkit's state; Enter, Esc,
// buttons, the close box and the window menu reaching the dialog; the modal loop keeping the
// other dialogs out of reach.
#include <windows.h>
// commctrl.h needs the types of windows.h first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/WideText.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "ui/toolkit/DataExchange.h"
#include "ui/toolkit/Dialog.h"
#include "ui/toolkit/Edit.h"
#include "ui/toolkit/ListCtrl.h"
#include "ui/toolkit/MessagePump.h"
#include "ui/toolkit/ProgressCtrl.h"
#include "ui/toolkit/win32/Win32Backend.h"
#include "ui/toolkit/win32/Win32DialogWindow.h"

namespace tovrel {

namespace {

// A dialog still waiting this long has missed the actions a test gave it.
constexpr UINT kHangMilliseconds = 10000;
// Differs from the -1 that DoModal gives when it cannot run, so a timeout can be told from a
// dialog that never started.
constexpr int kHung = -2;

HWND WindowOf(const CDialog& dialog) {
    // The cast gives null both for a dialog without a window and for a window of another backend,
    // and callers then get a null handle in either case.
    auto* window = dynamic_cast<CWin32DialogWindow*>(dialog.BackendWindow());
    return window == nullptr ? nullptr : window->Handle();
}

HWND ControlOf(const CDialog& dialog, int id) {
    auto* window = dynamic_cast<CWin32DialogWindow*>(dialog.BackendWindow());
    return window == nullptr ? nullptr : window->ControlHandle(id);
}

std::string TextOf(HWND window) {
    // GetWindowTextW also writes a terminating null, hence the extra character. The resize to the
    // returned length drops it again, so an empty window gives an empty string.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8FromWide(text);
}

std::string ClassOf(HWND window) {
    // The buffer starts as zeros, so a failed call yields an empty name and a failed comparison
    // instead of stray characters.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return Utf8FromWide(name);
}

// `rect` of a control in the dialog's client pixels.
RECT ClientRectOf(HWND control) {
    RECT rect;
    GetWindowRect(control, &rect);
    // GetWindowRect gives screen coordinates, for which the null source window stands. The
    // rectangle is passed as two points, its corners, which is why the count is 2.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// `units` in pixels as the dialog manager converts them: origin and size each on its own.
RECT Pixels(HWND dialog, const DialogRect& units) {
    // Width and height travel in the fields for right and bottom, so that they are scaled as sizes
    // and added to the origin afterwards. Scaling the right edge directly can differ by a pixel:
    // at 6 pixels to 4 units, x 1 and width 1 each round from 1.5 to 2 and end at 4, while edge 2
    // would land on 3.
    RECT converted{units.x, units.y, units.width, units.height};
    MapDialogRect(dialog, &converted);
    return {converted.left, converted.top, converted.left + converted.right,
            converted.top + converted.bottom};
}

::testing::AssertionResult SameRect(const RECT& actual, const RECT& expected) {
    if (EqualRect(&actual, &expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.left << "," << actual.top << ")-(" << actual.right << ","
           << actual.bottom << ") instead of (" << expected.left << "," << expected.top << ")-("
           << expected.right << "," << expected.bottom << ")";
}

// Gives the registered window class a control kind must have. The comparison with ClassOf is by
// exact spelling, case included. Icons and static texts share a class and are told apart by their
// kind only.
const char* NativeClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::kStaticText:
        case ControlKind::kIcon:
            return "Static";
        case ControlKind::kEdit:
            return "Edit";
        case ControlKind::kPushButton:
            return "Button";
        case ControlKind::kListView:
            return "SysListView32";
        case ControlKind::kProgressBar:
            return "msctls_progress32";
    }
    return "";
}

// A dialog of any template that runs a test's actions once its window is up, and notes what
// reached it.
class CProbe : public CDialog {
  public:
    explicit CProbe(int templateId, CDialog* owner = nullptr) : CDialog(templateId, owner) {}

    // Runs at the end of initialisation, when the native windows exist but the modal loop has not
    // begun. Messages posted here wait in the queue until the loop takes them.
    std::function<void(CProbe&)> onInit;
    bool swallowKeys = false;
    std::vector<int> keys;
    std::vector<int> systemCommands;
    // Gets one entry per OnOK or OnCancel, so its length also shows how often the dialog was ended
    // that way.
    std::vector<bool> ownerEnabledAtEnd;

    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        if (onInit) onInit(*this);
        return true;
    }
    void OnOK() override {
        // Noted before the base class ends the dialog, because the owner is enabled again once the
        // modal dialog is over.
        NoteOwner();
        CDialog::OnOK();
    }
    void OnCancel() override {
        NoteOwner();
        CDialog::OnCancel();
    }
    bool PreTranslateMessage(const DialogMessage& message) override {
        // Keys are recorded before the answer is given, so swallowed ones appear in the list too.
        if (message.kind == DialogMessageKind::kKeyDown) keys.push_back(message.value);
        return swallowKeys;
    }
    void OnSysCommand(int commandId) override { systemCommands.push_back(commandId); }

  private:
    void NoteOwner() {
        // A probe without an owner notes false as well, so the value says something about modality
        // only when an owner was given.
        ownerEnabledAtEnd.push_back(Owner() != nullptr && IsWindowEnabled(WindowOf(*Owner())));
    }
};

class Win32BackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = CWin32Backend::Open();
        // A fatal failure in SetUp keeps the test body from running without the native backend.
        ASSERT_NE(backend, nullptr);
        previous_ = InstallDialogBackend(std::move(backend));
    }
    void TearDown() override { InstallDialogBackend(std::move(previous_)); }

    // Runs `dialog` modally; a dialog that is still waiting after kHangMilliseconds ends with
    // kHung instead of hanging the test.
    static int RunModal(CDialog& dialog) {
        // The timer callback is a plain function pointer, so the lambda cannot capture the dialog
        // and has to find it through a static member.
        hangingDialog = &dialog;
        // A timer without a window is delivered through the thread's message queue, so the
        // dialog's own modal loop dispatches it. The id is chosen by the system and needed for
        // KillTimer.
        const UINT_PTR timer =
            SetTimer(nullptr, 0, kHangMilliseconds, [](HWND, UINT, UINT_PTR, DWORD) {
                if (hangingDialog != nullptr) hangingDialog->EndDialog(kHung);
            });
        const int result = dialog.DoModal();
        KillTimer(nullptr, timer);
        // Cleared because the dialog belongs to the caller and may be gone before the next run;
        // the callback checks for null.
        hangingDialog = nullptr;
        return result;
    }

    static inline CDialog* hangingDialog = nullptr;
    std::unique_ptr<CDialogBackend> previous_;
};

TEST_F(Win32BackendTest, EveryTemplateBecomesItsNativeDialog) {
    for (const DialogTemplate& layout : AllDialogTemplates()) {
        SCOPED_TRACE(layout.id);
        CDialog dialog(layout.id);
        ASSERT_TRUE(dialog.Create(nullptr));
        HWND window = WindowOf(dialog);
        ASSERT_NE(window, nullptr) << "the system refused the template, error " << GetLastError();
        // The API returns a BOOL, in which any nonzero value means true; comparing with FALSE
        // makes a bool that can be compared with the template's flag.
        EXPECT_EQ(IsWindowVisible(window) != FALSE, layout.Has(kDialogVisible));
        EXPECT_EQ(TextOf(window), layout.caption);

        // The template's font at its size in points, and the dialog units it gives.
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        EXPECT_EQ(Utf8FromWide(font.lfFaceName), layout.fontName);
        HDC screen = GetDC(window);
        // A negative height asks for the character height without internal leading. Points become
        // pixels by the screen's resolution: 9 points at 96 dots per inch give 9 * 96 / 72 = 12,
        // so lfHeight is -12.
        EXPECT_EQ(font.lfHeight,
                  -MulDiv(layout.fontPointSize, GetDeviceCaps(screen, LOGPIXELSY), 72));
        ReleaseDC(window, screen);
        RECT client;
        GetClientRect(window, &client);
        // The template's width and height describe the client area, not the outer window with its
        // frame and caption.
        EXPECT_TRUE(SameRect(client, Pixels(window, {0, 0, layout.width, layout.height})));

        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
        // WS_CAPTION consists of two bits, one of which is WS_BORDER, so both must be set; a test
        // for nonzero would accept a window with only a border.
        EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, layout.Has(kDialogCaption));
        EXPECT_EQ((style & WS_SYSMENU) != 0, layout.Has(kDialogCloseBox));
        EXPECT_EQ((extended & WS_EX_DLGMODALFRAME) != 0, layout.Has(kDialogModalFrame));
        EXPECT_EQ((extended & WS_EX_TOPMOST) != 0, layout.Has(kDialogTopmost));
        EXPECT_EQ((extended & WS_EX_APPWINDOW) != 0, layout.Has(kDialogTaskBar));

        // Fatal on a mismatch, since the controls are matched with the native windows one by one
        // below.
        ASSERT_EQ(dialog.Controls().size(), layout.controls.size());
        for (const ControlTemplate& control : layout.controls) {
            SCOPED_TRACE(control.text.empty() ? std::to_string(control.id)
                                              : std::string(control.text));
            // The position is worked out from the element's address, which holds only because the
            // loop takes the controls by reference and they lie in one array.
            const size_t index = static_cast<size_t>(&control - layout.controls.data());
            HWND native = GetDlgItem(window, control.id);
            if (control.id == IDC_NONE) {
                // Unaddressed controls share their id: find this one by its place in the order.
                native = GetWindow(window, GW_CHILD);
                // Child windows are walked in the order of the template. The null check stops the
                // walk when there are fewer than expected, and the assertion below then reports
                // it.
                for (size_t i = 0; i < index && native != nullptr; ++i) {
                    native = GetWindow(native, GW_HWNDNEXT);
                }
            }
            ASSERT_NE(native, nullptr);
            EXPECT_EQ(GetDlgCtrlID(native), control.id);
            EXPECT_EQ(ClassOf(native), NativeClass(control.kind));
            const RECT expected = Pixels(window, control.rect);
            // Only the top left corner can be compared with the template. The rest of the checks,
            // for text and style, is skipped for icons.
            if (control.kind == ControlKind::kIcon) {
                // An icon control takes the size of its icon.
                const RECT placed = ClientRectOf(native);
                EXPECT_EQ(placed.left, expected.left);
                EXPECT_EQ(placed.top, expected.top);
                EXPECT_GT(placed.right, placed.left) << "no icon 128 in the executable";
                continue;
            }
            EXPECT_TRUE(SameRect(ClientRectOf(native), expected));
            if (control.kind != ControlKind::kEdit) {
                EXPECT_EQ(TextOf(native), control.text);
            }
            const LONG_PTR controlStyle = GetWindowLongPtrW(native, GWL_STYLE);
            if (control.kind == ControlKind::kPushButton) {
                // The button type is a number in the low bits, not a flag of its own, so it has to
                // be masked out before comparing.
                EXPECT_EQ((controlStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON,
                          HasStyle(control, kControlDefaultButton));
            }
            if (control.kind == ControlKind::kEdit) {
                EXPECT_NE(controlStyle & ES_READONLY, 0);
                // Status fields take no focus (no caret); messages do, to be selected.
                EXPECT_EQ((controlStyle & WS_TABSTOP) != 0, HasStyle(control, kControlTabStop));
            }
            if (control.kind == ControlKind::kListView) {
                EXPECT_EQ(controlStyle & LVS_TYPEMASK, LVS_REPORT);
            }
        }
    }
}

TEST_F(Win32BackendTest, ControlsShowWhatTheToolkitHolds) {
    class CMain : public CDialog {
      public:
        CMain() : CDialog(IDD_TOVREL_DIALOG) {}
        CListCtrl list;
        void DoDataExchange(CDataExchange& exchange) override {
            // Binds the list object to its control while the dialog is created, so main.list can
            // be used as soon as Create returns.
            ExchangeControl(exchange, IDC_FONT_LIST, list);
        }
    } main;
    ASSERT_TRUE(main.Create(nullptr));
    main.list.InsertColumn(0, "フォント名", ColumnAlign::kLeft, 600);
    main.list.SetExtendedStyle(kListFullRowSelect);
    main.list.InsertItem(0, "C:\\Fonts\\一.otf");
    // The ampersand must appear as typed: a list row, unlike a button label, does not turn it into
    // a shortcut mark.
    main.list.InsertItem(1, "C:\\Fonts\\二&三.otf");
    HWND list = ControlOf(main, IDC_FONT_LIST);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT, 0);
    HDC screen = GetDC(list);
    // The toolkit's width is meant for 96 dots per inch and scaled to the screen: 600 stays 600
    // there and becomes 900 at 144.
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0),
              MulDiv(600, GetDeviceCaps(screen, LOGPIXELSX), 96));
    ReleaseDC(list, screen);
    wchar_t heading[32] = {};
    LVCOLUMNW column{};
    // The list view copies the heading into the buffer given here, so the mask, the pointer and
    // the capacity must all be set before the message is sent.
    column.mask = LVCF_TEXT;
    column.pszText = heading;
    column.cchTextMax = 32;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(Utf8FromWide(heading), "フォント名");
    ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
    wchar_t row[64] = {};
    LVITEMW item{};
    item.pszText = row;
    item.cchTextMax = 64;
    // The row is passed as the message's first parameter, and the zeroed structure selects its
    // first column.
    SendMessageW(list, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(Utf8FromWide(row), "C:\\Fonts\\二&三.otf");

    class CProgress : public CDialog {
      public:
        CProgress() : CDialog(IDD_PROGRESS_DIALOG) {}
        CProgressCtrl overall;
        CEdit step;
        void DoDataExchange(CDataExchange& exchange) override {
            ExchangeControl(exchange, IDC_OVERALL_PROGRESS, overall);
            ExchangeControl(exchange, IDC_STEP_TEXT, step);
        }
    } progress;
    ASSERT_TRUE(progress.Create(&main));
    EXPECT_EQ(GetWindow(WindowOf(progress), GW_OWNER), WindowOf(main));
    progress.overall.SetPos(37);
    // A native edit control breaks lines at CR LF, so text with a bare LF has to be converted to
    // come out as the two lines expected below.
    progress.step.SetText("一行目\n二行目");
    progress.SetControlText(IDC_OVERALL_PERCENT, "37%");
    EXPECT_EQ(SendMessageW(ControlOf(progress, IDC_OVERALL_PROGRESS), PBM_GETPOS, 0, 0), 37);
    EXPECT_EQ(SendMessageW(ControlOf(progress, IDC_STEP_TEXT), EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(TextOf(ControlOf(progress, IDC_OVERALL_PERCENT)), "37%");
    // Changing the state directly does not reach the screen. The notification is what makes the
    // backend carry it over to the native control.
    progress.FindControl(IDC_STOP_REVISION)->visible = false;
    progress.NotifyControlChanged(IDC_STOP_REVISION, ControlChange::kVisibility);
    EXPECT_FALSE(IsWindowVisible(ControlOf(progress, IDC_STOP_REVISION)));
}

TEST_F(Win32BackendTest, ModalDialogGetsEveryActionAndEndsOnlyWhenItSays) {
    struct Case {
        const char* name;
        bool swallowKeys;
        std::vector<std::pair<UINT, WPARAM>>
            posted;  // WM_KEYDOWN with a key, or BM_CLICK on a button
        std::vector<int> keys;
        int result;
    };
    // Rows differ in who handles the input. In the first the filter takes both keys, so only the
    // click on button 2 may end the dialog; in the next two the dialog itself acts on the key.
    // Clicks and the close box expect an empty key list.
    const Case cases[] = {
        {"Enter and Esc swallowed, then いいえ",
         true,
         {{WM_KEYDOWN, VK_RETURN}, {WM_KEYDOWN, VK_ESCAPE}, {BM_CLICK, 2}},
         {kVirtualKeyReturn, kVirtualKeyEscape},
         kIdCancel},
        {"Enter: the dialog presses its default button",
         false,
         {{WM_KEYDOWN, VK_RETURN}},
         {kVirtualKeyReturn},
         kIdOk},
        {"Esc: the dialog cancels",
         false,
         {{WM_KEYDOWN, VK_ESCAPE}},
         {kVirtualKeyEscape},
         kIdCancel},
        {"はい", false, {{BM_CLICK, 1}}, {}, kIdOk},
        {"close box", false, {{WM_SYSCOMMAND, SC_CLOSE}}, {}, kIdCancel},
    };
    // One owner serves all rows, so each row also depends on the previous dialog having enabled it
    // again.
    CProbe owner(IDD_TOVREL_DIALOG);
    ASSERT_TRUE(owner.Create(nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProbe question(IDD_MESSAGE_DIALOG, &owner);
        question.swallowKeys = c.swallowKeys;
        question.onInit = [&c](CProbe& self) {
            // Posted, not sent, so the messages stay in order and are handled by the modal loop.
            // Sending them would act on the dialog while it is still initialising.
            for (const auto& [message, value] : c.posted) {
                if (message == BM_CLICK) {
                    PostMessageW(ControlOf(self, static_cast<int>(value)), BM_CLICK, 0, 0);
                } else if (message == WM_KEYDOWN) {
                    // Key messages are addressed to a control, as they are when a child window has
                    // the focus, and must still reach the dialog's filter first.
                    PostMessageW(ControlOf(self, kIdOk), WM_KEYDOWN, value, 0);
                } else {
                    // The close box is a system command and goes to the dialog window itself.
                    PostMessageW(WindowOf(self), message, value, 0);
                }
            }
        };
        EXPECT_EQ(RunModal(question), c.result);
        EXPECT_EQ(question.keys, c.keys);
        // A single entry of false: the dialog ended exactly once, and its owner could not be used
        // until then.
        EXPECT_EQ(question.ownerEnabledAtEnd, std::vector<bool>{false});
        EXPECT_TRUE(IsWindowEnabled(WindowOf(owner)));
    }
}

// The width of `icon` in pixels, or 0 when there is none.
int IconWidth(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    // A monochrome icon has no colour bitmap, so the width is then taken from the mask, which has
    // the same width.
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    // GetIconInfo creates new bitmaps that the caller owns; without these deletions each call
    // would leak them.
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

TEST_F(Win32BackendTest, WindowMenuEntryAndIconsOfTheMainDialog) {
    std::string entry;
    int bigIconWidth = 0;
    int smallIconWidth = 0;
    CProbe main(IDD_TOVREL_DIALOG);
    main.onInit = [&](CProbe& self) {
        self.AppendSystemMenuSeparator();
        // Windows uses the lowest four bits of a system command internally, so an entry's id must
        // leave them zero, as 0x0010 does.
        self.AppendSystemMenuItem(0x0010, "バージョン情報(&A)...");
        self.SetIcon(IDI_TOVREL, true);
        self.SetIcon(IDI_TOVREL, false);
        HWND window = WindowOf(self);
        wchar_t text[64] = {};
        // FALSE asks for the window's current menu; TRUE would reset it and lose the added entry.
        // The text and icons are read here because the window no longer exists after RunModal.
        GetMenuStringW(GetSystemMenu(window, FALSE), 0x0010, text, 64, MF_BYCOMMAND);
        entry = Utf8FromWide(text);
        bigIconWidth =
            IconWidth(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)));
        smallIconWidth =
            IconWidth(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)));
        // As the system sends it when the entry is chosen, then a press on 実行.
        PostMessageW(window, WM_SYSCOMMAND, 0x0010, 0);
        // Posted last because it ends the dialog; the menu command ahead of it must have been
        // handled by then.
        PostMessageW(ControlOf(self, kIdOk), BM_CLICK, 0, 0);
    };
    EXPECT_EQ(RunModal(main), kIdOk);
    EXPECT_EQ(main.systemCommands, std::vector<int>{0x0010});
    EXPECT_EQ(entry, "バージョン情報(&A)...");
    // Compared with the system's own sizes, so that each request must yield an icon of its proper
    // size and not one image used for both.
    EXPECT_EQ(bigIconWidth, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(smallIconWidth, GetSystemMetrics(SM_CXSMICON));
}

TEST_F(Win32BackendTest, PumpDeliversWhatIsPendingAndReturns) {
    class CCounter : public CDialog {
      public:
        CCounter() : CDialog(IDD_WAIT_DIALOG) {}
        int presses = 0;
        void OnStop() { ++presses; }
        std::span<const CommandEntry> Commands() const override {
            static const CommandEntry commands[] = {
                OnCommandId(IDC_STOP_SEARCH, &CCounter::OnStop)};
            return commands;
        }
        bool PreTranslateMessage(const DialogMessage& message) override {
            // All keys are consumed here. Otherwise Enter on the stop button would add a press and
            // Esc would hide the dialog, and the checks below would fail.
            return message.kind == DialogMessageKind::kKeyDown;
        }
    } wait;
    ASSERT_TRUE(wait.Create(nullptr));
    wait.ShowWindow(true);
    HWND stop = ControlOf(wait, IDC_STOP_SEARCH);
    PostMessageW(stop, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(stop, BM_CLICK, 0, 0);
    PostMessageW(stop, WM_KEYDOWN, VK_ESCAPE, 0);
    // A single call has to handle all three messages and then return by itself, although the
    // dialog is still open.
    PumpMessages();
    EXPECT_EQ(wait.presses, 1);
    EXPECT_TRUE(wait.IsWindowVisible());
    // Checked on the native window too, since the toolkit's own state could say visible while the
    // real window had been hidden.
    EXPECT_TRUE(IsWindowVisible(WindowOf(wait)));
}

}  // namespace

}  // namespace tovrel
