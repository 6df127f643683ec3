#pragma once
// The Windows backend: each dialog is a native dialog that the dialog manager makes from the
// template in memory, so its font, dialog units, styles and control rectangles are the
// template's; the controls are the system's own (list view, progress bars, edits, static texts,
// push buttons), through the wide interface. Enter, Esc, the close box, buttons and the
// window-menu entries the program added go to the dialog; the backend acts on none of them
// itself. While a modal dialog waits, the other dialogs of the program take no input.

#include <memory>

#include "ui/toolkit/DialogBackend.h"

namespace tovrel {

class CWin32Backend : public CDialogBackend {
  public:
    // Sets the process up for the dialogs (per-monitor DPI awareness where the system offers it
    // and the manifest did not already decide; the common controls) and answers the backend, or
    // null when the common controls cannot be set up.
    static std::unique_ptr<CWin32Backend> Open();

    void CreateDialogWindow(CDialog& dialog) override;
    void DestroyDialogWindow(CDialog& dialog) override;
    void DialogChanged(CDialog& dialog, DialogChange change) override;
    void ControlChanged(CDialog& dialog, int controlId, ControlChange change) override;
    void Paint(CDialog& dialog, int controlId) override;
    void RunModalLoop(CDialog& dialog) override;
    void PumpMessages() override;

  private:
    CWin32Backend() = default;
};

}  // namespace tovrel
