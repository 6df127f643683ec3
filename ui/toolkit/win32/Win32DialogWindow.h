#pragma once
// The native window of one dialog: made by the dialog manager from the dialog's template in
// memory (NativeDialogTemplate.h), hidden until the toolkit shows it, with one native control
// per control of the template. It draws the toolkit's state of the dialog and hands the user's
// actions back to the dialog: button presses, the close box and the window-menu entries the
// program added. Enter and Esc reach it from the message loop (CWin32Backend).

#include <windows.h>

#include <vector>

#include "ui/toolkit/Dialog.h"

namespace tovrel {

class CWin32DialogWindow : public CBackendWindow {
  public:
    // Creates the window of `dialog`, owned by the window of dialog.Owner() when it has one, and
    // places it: centred on the screen when its template says so, else over a visible owner or in
    // the middle of the screen. Handle() is null when the system refused.
    explicit CWin32DialogWindow(CDialog& dialog);
    ~CWin32DialogWindow() override;
    CWin32DialogWindow(const CWin32DialogWindow&) = delete;
    CWin32DialogWindow& operator=(const CWin32DialogWindow&) = delete;

    HWND Handle() const { return window_; }
    // The native control of the first control with `controlId`, or null.
    HWND ControlHandle(int controlId) const;
    // The dialog window of ours that `window` is or lies in, or null.
    static CWin32DialogWindow* FromHandle(HWND window);

    void ShowOrHide();
    void UpdateCaption();
    void UpdateIcons();
    void UpdateSystemMenu();
    void UpdateControl(int controlId, ControlChange change);
    // Asks for the dialog and its controls to be drawn again when convenient, without erasing.
    void Invalidate();
    // Draws the dialog (controlId 0) or one control now.
    void Paint(int controlId);
    // Enter or Esc pressed in the dialog: the dialog decides what it means.
    void DeliverKey(int virtualKey);

  private:
    void Place();
    void FillControl(size_t index, ControlChange change);
    void FillColumns(HWND list, const ControlState& control);
    void FillRows(HWND list, const ControlState& control);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnButtonClicked(HWND button);
    // The id of the push button that has the keyboard focus, or 0.
    int FocusedButtonId() const;
    bool OnSystemCommand(WPARAM command);

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CDialog& dialog_;
    HWND window_ = nullptr;
    std::vector<HWND> controls_;  // in the order of dialog_.Controls()
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
};

}  // namespace tovrel
