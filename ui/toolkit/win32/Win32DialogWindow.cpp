/*
 * Keeps one native dialog window in step with its CDialog, in both directions. The constructor has
 * the dialog manager build the window, gathers the child windows into controls_ and copies the
 * dialog's state into them through FillControl. Later updates carry no values: they name what
 * changed, and the code rereads it from dialog_. User actions arrive at DialogProc, which finds
 * the object through a window property and lets OnMessage pass them to dialog_. Both directions
 * rely on controls_[i] being the window of dialog_.Controls()[i].
 */
#include "ui/toolkit/win32/Win32DialogWindow.h"

#include <commctrl.h>

#include <string>

#include "platform/win32/WideText.h"
#include "ui/toolkit/win32/NativeDialogTemplate.h"

namespace tovrel {

namespace {

// The window property that leads from a dialog window to its CWin32DialogWindow.
constexpr const wchar_t* kWindowProperty = L"tovrel.dialog";
// The width of the standard screen pixel that the program's pixel sizes are given in.
constexpr int kStandardDpi = 96;

// `text` with each line break as CR LF, which a multi-line edit needs to break a line.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a bare LF gains a CR: "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// The window's dots per inch: its monitor's where the system tells it, else the system's.
UINT WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Looked up at run time and only once, because older systems do not export the function and a
    // direct import would keep the program from starting there.
    static const auto getDpiForWindow =
        reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr) return getDpiForWindow(window);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

int ColumnFormat(ColumnAlign align) {
    switch (align) {
        case ColumnAlign::kLeft:
            return LVCFMT_LEFT;
        case ColumnAlign::kRight:
            return LVCFMT_RIGHT;
        case ColumnAlign::kCenter:
            return LVCFMT_CENTER;
    }
    // Reached only by a value outside the enumeration.
    return LVCFMT_LEFT;
}

// Answers null for id 0 or when loading fails. The icon is loaded without LR_SHARED, so the caller
// owns it and must call DestroyIcon.
HICON LoadProgramIcon(int iconId, int sizeMetric) {
    if (iconId == 0) return nullptr;
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId),
                                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

// Gives the window icon `icon` of `type` (ICON_BIG, ICON_SMALL) and destroys the one it had.
void ReplaceIcon(HWND window, WPARAM type, HICON icon, HICON& held) {
    // The new icon is set first, so the window never refers to a destroyed one. A null icon clears
    // the window's icon and leaves held null.
    SendMessageW(window, WM_SETICON, type, reinterpret_cast<LPARAM>(icon));
    if (held != nullptr) DestroyIcon(held);
    held = icon;
}

}  // namespace

CWin32DialogWindow::CWin32DialogWindow(CDialog& dialog) : dialog_(dialog) {
    const std::vector<uint16_t> layout = BuildNativeDialogTemplate(*dialog.Template());
    HWND owner = nullptr;
    if (dialog.Owner() != nullptr) {
        if (auto* ownerWindow =
                dynamic_cast<CWin32DialogWindow*>(dialog.Owner()->BackendWindow())) {
            owner = ownerWindow->Handle();
        }
    }
    // The dialog manager sends WM_INITDIALOG before this call returns, and DialogProc sets window_
    // there. That is why the result is not kept and window_ is tested instead. The window keeps
    // the address of this object, so the object has to stay where it is.
    CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                               reinterpret_cast<const DLGTEMPLATE*>(layout.data()), owner,
                               DialogProc, reinterpret_cast<LPARAM>(this));
    if (window_ == nullptr) return;
    // The dialog manager creates the children in template order and this walk follows it, which
    // gives controls_ the order of dialog.Controls().
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        controls_.push_back(child);
    }
    // Makes the indexes match even if the counts differ: missing windows become null entries,
    // which FillControl skips.
    controls_.resize(dialog.Controls().size());
    for (size_t i = 0; i < controls_.size(); ++i) {
        // Columns come before rows, since a report list shows its items in columns.
        for (ControlChange change :
             {ControlChange::kText, ControlChange::kVisibility, ControlChange::kColumns,
              ControlChange::kRows, ControlChange::kPosition}) {
            FillControl(i, change);
        }
    }
    UpdateCaption();
    UpdateIcons();
    UpdateSystemMenu();
    Place();
}

CWin32DialogWindow::~CWin32DialogWindow() {
    if (window_ != nullptr) {
        // With the property gone, messages sent during DestroyWindow find no object in DialogProc,
        // so none of them reaches the dialog from a half-destroyed window.
        RemovePropW(window_, kWindowProperty);
        DestroyWindow(window_);
    }
    // The icons go after the window that was using them.
    if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
    if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

HWND CWin32DialogWindow::ControlHandle(int controlId) const {
    const auto controls = dialog_.Controls();
    for (size_t i = 0; i < controls.size() && i < controls_.size(); ++i) {
        if (controls[i].id == controlId) return controls_[i];
    }
    return nullptr;
}

CWin32DialogWindow* CWin32DialogWindow::FromHandle(HWND window) {
    // GA_ROOT climbs through parents but not owners, so a control leads to its own dialog, and an
    // owned dialog leads to itself rather than to its owner. A window without the property gives
    // null.
    HWND root = window == nullptr ? nullptr : GetAncestor(window, GA_ROOT);
    return root == nullptr ? nullptr
                           : static_cast<CWin32DialogWindow*>(GetPropW(root, kWindowProperty));
}

void CWin32DialogWindow::Place() {
    if (dialog_.Template()->Has(kDialogCentered)) return;  // the dialog manager centred it
    HWND owner = GetWindow(window_, GW_OWNER);
    const bool overOwner = owner != nullptr && IsWindowVisible(owner);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The monitor is the owner's when the dialog goes over a visible owner, so the limits below
    // belong to the screen the user is looking at. rcWork leaves out the taskbar.
    GetMonitorInfoW(MonitorFromWindow(overOwner ? owner : window_, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    const RECT area = monitor.rcWork;
    RECT around = area;
    if (overOwner) GetWindowRect(owner, &around);
    RECT own;
    GetWindowRect(window_, &own);
    const LONG width = own.right - own.left;
    const LONG height = own.bottom - own.top;
    // For an owner from 100 to 900 and a dialog 300 wide, x is 100 + (800 - 300) / 2 = 350.
    LONG x = around.left + (around.right - around.left - width) / 2;
    LONG y = around.top + (around.bottom - around.top - height) / 2;
    // Keep the title bar on the screen.
    if (x + width > area.right) x = area.right - width;
    if (y + height > area.bottom) y = area.bottom - height;
    // The left and top limits come last so that they win when the dialog is larger than the work
    // area. With an area from 0 to 1000 and a width of 1200, x goes from -100 to -200 and then to
    // 0, and the overhang falls on the right.
    if (x < area.left) x = area.left;
    if (y < area.top) y = area.top;
    SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWin32DialogWindow::ShowOrHide() {
    if (window_ == nullptr) return;
    if (!dialog_.IsWindowVisible()) {
        ShowWindow(window_, SW_HIDE);
        return;
    }
    ShowWindow(window_, SW_SHOW);
    // The system may refuse this when another program has the foreground; the dialog is shown all
    // the same.
    if (dialog_.Template()->Has(kDialogForeground)) SetForegroundWindow(window_);
}

void CWin32DialogWindow::UpdateCaption() {
    if (window_ != nullptr) SetWindowTextW(window_, WideFromUtf8(dialog_.Caption()).c_str());
}

void CWin32DialogWindow::UpdateIcons() {
    if (window_ == nullptr) return;
    ReplaceIcon(window_, ICON_BIG, LoadProgramIcon(dialog_.BigIconId(), SM_CXICON), bigIcon_);
    ReplaceIcon(window_, ICON_SMALL, LoadProgramIcon(dialog_.SmallIconId(), SM_CXSMICON),
                smallIcon_);
}

void CWin32DialogWindow::UpdateSystemMenu() {
    if (window_ == nullptr) return;
    // Without the reset, each call would append the program's entries again. The resetting call
    // returns no menu handle, hence the second call.
    GetSystemMenu(window_, TRUE);  // back to the system's own entries
    HMENU menu = GetSystemMenu(window_, FALSE);
    if (menu == nullptr) return;
    for (const SystemMenuItem& item : dialog_.SystemMenuItems()) {
        // Command id 0 marks a separator, which is also why OnSystemCommand skips it.
        if (item.commandId == 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.commandId),
                        WideFromUtf8(item.text).c_str());
        }
    }
}

void CWin32DialogWindow::UpdateControl(int controlId, ControlChange change) {
    const auto controls = dialog_.Controls();
    for (size_t i = 0; i < controls.size() && i < controls_.size(); ++i) {
        // Goes on after a match, so every control sharing the id is updated, whereas ControlHandle
        // stops at the first.
        if (controls[i].id == controlId) FillControl(i, change);
    }
}

void CWin32DialogWindow::Invalidate() {
    if (window_ != nullptr) {
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
}

void CWin32DialogWindow::Paint(int controlId) {
    HWND target = controlId == 0 ? window_ : ControlHandle(controlId);
    // Without RDW_INVALIDATE this paints only what is already marked for redrawing, for example by
    // Invalidate, and does so before returning.
    if (target != nullptr) RedrawWindow(target, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CWin32DialogWindow::DeliverKey(int virtualKey) {
    if (dialog_.IsWindowVisible()) dialog_.DeliverKey(virtualKey, FocusedButtonId());
}

int CWin32DialogWindow::FocusedButtonId() const {
    // GetFocus knows only this thread's focus. Focus on another kind of control, or on none of
    // ours, gives 0, which DeliverKey passes on as no button.
    const HWND focus = GetFocus();
    for (size_t index = 0; index < controls_.size(); ++index) {
        const ControlState& control = dialog_.Controls()[index];
        if (controls_[index] == focus && control.source->kind == ControlKind::kPushButton) {
            return control.id;
        }
    }
    return 0;
}

void CWin32DialogWindow::FillControl(size_t index, ControlChange change) {
    // Not checked against the size: callers pass an index that is valid in both dialog_.Controls()
    // and controls_.
    const ControlState& control = dialog_.Controls()[index];
    HWND native = controls_[index];
    if (native == nullptr) return;
    const ControlKind kind = control.source->kind;
    switch (change) {
        case ControlChange::kText:
            if (kind == ControlKind::kEdit && HasStyle(*control.source, kControlMultiLine)) {
                SetWindowTextW(native, WideFromUtf8(WithCrLf(control.text)).c_str());
            } else if (kind == ControlKind::kStaticText || kind == ControlKind::kEdit ||
                       kind == ControlKind::kPushButton) {
                SetWindowTextW(native, WideFromUtf8(control.text).c_str());
            }
            return;
        case ControlChange::kVisibility:
            // SW_SHOWNA shows the control without activating it.
            ShowWindow(native, control.visible ? SW_SHOWNA : SW_HIDE);
            return;
        case ControlChange::kColumns:
            if (kind == ControlKind::kListView) FillColumns(native, control);
            return;
        case ControlChange::kRows:
            if (kind == ControlKind::kListView) FillRows(native, control);
            return;
        case ControlChange::kPosition:
            if (kind == ControlKind::kProgressBar) {
                // The range must be set before the position, because the bar clamps a position to
                // its current range. With the default range of 0 to 100, position 250 of 400 would
                // be cut to 100.
                SendMessageW(native, PBM_SETRANGE32, static_cast<WPARAM>(control.rangeMin),
                             control.rangeMax);
                SendMessageW(native, PBM_SETPOS, static_cast<WPARAM>(control.position), 0);
            }
            return;
    }
}

void CWin32DialogWindow::FillColumns(HWND list, const ControlState& control) {
    // Deletes the first column until the list reports that none is left.
    while (SendMessageW(list, LVM_DELETECOLUMN, 0, 0)) {
    }
    const UINT dpi = WindowDpi(window_);
    for (size_t i = 0; i < control.columns.size(); ++i) {
        const ListColumn& column = control.columns[i];
        std::wstring heading = WideFromUtf8(column.heading);
        LVCOLUMNW native{};
        native.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        native.fmt = ColumnFormat(column.align);
        // Scales from 96 dots per inch, rounded to nearest: 100 pixels become 150 at 144 dpi.
        native.cx = MulDiv(column.widthPixels, static_cast<int>(dpi), kStandardDpi);
        native.pszText = heading.data();
        native.iSubItem = static_cast<int>(i);
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&native));
    }
    // The first argument is a mask, so the list's other extended styles stay untouched.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 control.fullRowSelect ? LVS_EX_FULLROWSELECT : 0);
}

void CWin32DialogWindow::FillRows(HWND list, const ControlState& control) {
    // Drawing is off while the rows are replaced, so the list does not flicker or repaint once per
    // row. It must be turned on again below, and the list then invalidated, since nothing was
    // drawn meanwhile.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < control.rows.size(); ++i) {
        std::wstring text = WideFromUtf8(control.rows[i]);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        // Each row is a single text and goes into the first column. The buffer has to live only
        // until SendMessageW returns.
        item.pszText = text.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

INT_PTR CALLBACK CWin32DialogWindow::DialogProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CWin32DialogWindow*>(lParam);
        // lParam is the pointer that the constructor passed. From here on, the property leads
        // later messages to the object.
        self->window_ = window;
        SetPropW(window, kWindowProperty, self);
        return TRUE;  // the focus goes to the first control that takes it
    }
    // Null for messages sent before WM_INITDIALOG and after the destructor removed the property;
    // FALSE leaves those to the dialog manager.
    auto* self = static_cast<CWin32DialogWindow*>(GetPropW(window, kWindowProperty));
    return self == nullptr ? FALSE : self->OnMessage(message, wParam, lParam);
}

// Each action is the last thing done here: what the dialog does with it may destroy this window.
INT_PTR CWin32DialogWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Menu commands also carry 0 in the high word, the same as BN_CLICKED, but have no
            // control handle in lParam.
            if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
                OnButtonClicked(reinterpret_cast<HWND>(lParam));
            } else if (HIWORD(wParam) == EN_SETFOCUS && lParam != 0 &&
                       (GetWindowLongW(reinterpret_cast<HWND>(lParam), GWL_STYLE) & WS_TABSTOP) ==
                           0) {
                // A status field takes no focus, and so shows no caret: a click on it gives
                // the focus on to the next control that takes it.
                SendMessageW(window_, WM_NEXTDLGCTL, 0, FALSE);
            }
            return TRUE;
        case WM_CLOSE:
            // Nothing is destroyed here. Returning TRUE also keeps the dialog manager from turning
            // the close into a Cancel command.
            if (dialog_.IsWindowVisible()) dialog_.DeliverClose();
            return TRUE;
        case WM_SYSCOMMAND:
            return OnSystemCommand(wParam) ? TRUE : FALSE;
        case WM_QUERYDRAGICON:
            // This is one of the few messages whose result a dialog procedure returns directly
            // instead of through DWLP_MSGRESULT.
            return reinterpret_cast<INT_PTR>(bigIcon_);
        default:
            return FALSE;
    }
}

void CWin32DialogWindow::OnButtonClicked(HWND button) {
    const auto controls = dialog_.Controls();
    for (size_t i = 0; i < controls.size() && i < controls_.size(); ++i) {
        // Matched by handle rather than id, so buttons that share an id are still told apart by
        // position.
        if (controls_[i] == button && controls[i].source->kind == ControlKind::kPushButton) {
            if (dialog_.IsWindowVisible()) dialog_.DeliverCommand(controls[i].id);
            // Leaves at once, since the command may have destroyed this object along with
            // controls_.
            return;
        }
    }
}

// A window-menu entry that the program added goes to the dialog; the system's own entries
// (move, close, ...) keep their standard handling. The low four bits of a command are the
// system's.
bool CWin32DialogWindow::OnSystemCommand(WPARAM command) {
    // Ids must differ above their low four bits: 0x0021 and 0x0022 both compare as 0x0020, so the
    // earlier entry would answer for both.
    for (const SystemMenuItem& item : dialog_.SystemMenuItems()) {
        if (item.commandId != 0 &&
            (static_cast<WPARAM>(item.commandId) & 0xFFF0) == (command & 0xFFF0)) {
            dialog_.DeliverSystemCommand(static_cast<int>(command));
            // The caller turns this into TRUE, which stops the system's own handling. No member is
            // touched after the delivery, which may have destroyed this object.
            return true;
        }
    }
    return false;
}

}  // namespace tovrel
