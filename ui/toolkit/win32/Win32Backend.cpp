#include "ui/toolkit/win32/Win32Backend.h"

#include <windows.h>
// commctrl.h needs the types of windows.h first.
#include <commctrl.h>

#include <vector>

#include "ui/toolkit/Dialog.h"
#include "ui/toolkit/win32/Win32DialogWindow.h"

namespace tovrel {

namespace {

CWin32DialogWindow* WindowOf(const CDialog& dialog) {
    return dynamic_cast<CWin32DialogWindow*>(dialog.BackendWindow());
}

// Sharp dialogs on every monitor. Systems before Windows 10 1703 lack the call and keep what
// the manifest asked for; a manifest that already chose makes the call fail, harmlessly.
void BecomePerMonitorDpiAware() {
    using SetContextFunction = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const auto setContext = reinterpret_cast<SetContextFunction>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (setContext != nullptr) setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

// Enter and Esc go to the dialog they were pressed in, before the dialog manager could turn
// them into button presses. True when `message` was one of them.
bool DeliverDialogKey(const MSG& message) {
    if (message.message != WM_KEYDOWN ||
        (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE)) {
        return false;
    }
    CWin32DialogWindow* window = CWin32DialogWindow::FromHandle(message.hwnd);
    if (window == nullptr) return false;
    window->DeliverKey(static_cast<int>(message.wParam));
    return true;
}

void Dispatch(MSG& message) {
    if (DeliverDialogKey(message)) return;
    if (CWin32DialogWindow* window = CWin32DialogWindow::FromHandle(message.hwnd)) {
        if (IsDialogMessageW(window->Handle(), &message)) return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Disables every enabled dialog window of ours on this thread but `keep`, and answers them.
std::vector<HWND> DisableOtherDialogs(HWND keep) {
    struct Walk {
        HWND keep;
        std::vector<HWND> disabled;
    } walk{keep, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* state = reinterpret_cast<Walk*>(data);
            if (window != state->keep && CWin32DialogWindow::FromHandle(window) != nullptr &&
                IsWindowEnabled(window)) {
                EnableWindow(window, FALSE);
                state->disabled.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.disabled;
}

}  // namespace

std::unique_ptr<CWin32Backend> CWin32Backend::Open() {
    BecomePerMonitorDpiAware();
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS;
    if (!InitCommonControlsEx(&controls)) return nullptr;
    return std::unique_ptr<CWin32Backend>(new CWin32Backend());
}

void CWin32Backend::CreateDialogWindow(CDialog& dialog) {
    dialog.SetBackendWindow(std::make_unique<CWin32DialogWindow>(dialog));
}

void CWin32Backend::DestroyDialogWindow(CDialog& dialog) {
    dialog.SetBackendWindow(nullptr);
}

void CWin32Backend::DialogChanged(CDialog& dialog, DialogChange change) {
    CWin32DialogWindow* window = WindowOf(dialog);
    if (window == nullptr) return;
    switch (change) {
        case DialogChange::kVisibility:
            window->ShowOrHide();
            return;
        case DialogChange::kIcon:
            window->UpdateIcons();
            return;
        case DialogChange::kSystemMenu:
            window->UpdateSystemMenu();
            return;
        case DialogChange::kInvalidated:
            window->Invalidate();
            return;
    }
}

void CWin32Backend::ControlChanged(CDialog& dialog, int controlId, ControlChange change) {
    if (CWin32DialogWindow* window = WindowOf(dialog)) window->UpdateControl(controlId, change);
}

void CWin32Backend::Paint(CDialog& dialog, int controlId) {
    if (CWin32DialogWindow* window = WindowOf(dialog)) window->Paint(controlId);
}

void CWin32Backend::RunModalLoop(CDialog& dialog) {
    CWin32DialogWindow* window = WindowOf(dialog);
    if (window == nullptr || window->Handle() == nullptr) {
        dialog.EndDialog(-1);  // no window to wait on, as the system's own dialogs answer
        return;
    }
    const std::vector<HWND> disabled = DisableOtherDialogs(window->Handle());
    while (!dialog.IsEnding()) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The thread is told to quit (or its queue is gone): the quit stays for the loop
            // outside, and the dialog ends as if cancelled.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            dialog.EndDialog(kIdCancel);
            break;
        }
        Dispatch(message);
    }
    // The owner must be enabled again before this window goes, or the system activates
    // another program's window.
    for (HWND other : disabled) EnableWindow(other, TRUE);
}

void CWin32Backend::PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Dispatch(message);
    }
}

}  // namespace tovrel
