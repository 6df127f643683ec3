#pragma once
// Dialogs drawn in a text terminal with ncurses: each visible dialog framed and captioned,
// centred on the screen, its controls at their template places scaled to cells (CCellLayout),
// Japanese text measured by its display width. Keys:
//
//   Tab, →, ↓ / Shift-Tab, ←, ↑   move the focus between the buttons (and the list)
//   ↑ ↓ PgUp PgDn Home End        move through the list when it has the focus
//   Enter                         the focused button, else the default button
//   Space                         the focused button
//   Esc                           cancel, as the dialog decides
//   F4                            the close box, shown as [F4:閉じる] where a dialog has one
//   F2                            the window menu, shown as [F2:メニュー] where it has entries
//
// The entries of the window menu are also taken by their access keys (the letter in brackets).
//
// The screen is redrawn whenever the toolkit asks to paint, at every pump and while a modal
// dialog waits, and after the terminal was resized. A terminal smaller than a dialog shown
// asks to be enlarged instead, and takes no key but the resize until it is.

#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/DialogBackend.h"

namespace tovrel {

class CTerminalWindow;

class CTerminalBackend : public CDialogBackend {
  public:
    // Takes over the terminal on standard input and output, in a UTF-8 locale whatever the
    // user's locale is. Answers null, with the reason in *error, when the terminal cannot be
    // used (no terminal description, no UTF-8 locale on the system).
    static std::unique_ptr<CTerminalBackend> Open(std::string* error);

    // Gives the terminal back as it was.
    ~CTerminalBackend() override;
    CTerminalBackend(const CTerminalBackend&) = delete;
    CTerminalBackend& operator=(const CTerminalBackend&) = delete;

    void CreateDialogWindow(CDialog& dialog) override;
    void DestroyDialogWindow(CDialog& dialog) override;
    void DialogChanged(CDialog& dialog, DialogChange change) override;
    void ControlChanged(CDialog& dialog, int controlId, ControlChange change) override;
    void Paint(CDialog& dialog, int controlId) override;
    void RunModalLoop(CDialog& dialog) override;
    void PumpMessages() override;

  private:
    // `screen` is the curses screen (a SCREEN*), freed by the destructor.
    explicit CTerminalBackend(void* screen) : screen_(screen) {}

    // The visible dialog that takes the keys of a pump: the latest one shown.
    CDialog* ActiveDialog() const;
    void Redraw();
    // Whether the terminal is smaller than a dialog shown; if so, *columns and *rows are the
    // size that the dialogs shown need.
    bool IsTooSmall(int* columns, int* rows) const;
    void HandleKey(CDialog& dialog, int status, unsigned key);
    void OpenSystemMenu(CDialog& dialog);

    // Every dialog with a window, oldest first: the order they are drawn in.
    std::vector<CDialog*> windows_;
    bool dirty_ = true;
    void* screen_;
};

}  // namespace tovrel
