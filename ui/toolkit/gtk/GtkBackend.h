#pragma once
// The GTK 3 backend: each dialog template as a desktop window, sized from the template's dialog
// units with the metrics of the template's font (drawn with the installed Japanese sans-serif
// face), each control at its rectangle. Enter, Esc, the close box, buttons and window-menu
// entries go to the dialog; the backend acts on none of them itself.

#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/DialogBackend.h"

namespace tovrel {

class CGtkBackend : public CDialogBackend {
  public:
    // A backend on the desktop GTK opens (WAYLAND_DISPLAY or DISPLAY), or null when GTK cannot
    // open a display.
    static std::unique_ptr<CGtkBackend> Open();

    void CreateDialogWindow(CDialog& dialog) override;
    void DestroyDialogWindow(CDialog& dialog) override;
    void DialogChanged(CDialog& dialog, DialogChange change) override;
    void ControlChanged(CDialog& dialog, int controlId, ControlChange change) override;
    void Paint(CDialog& dialog, int controlId) override;
    void RunModalLoop(CDialog& dialog) override;
    void PumpMessages() override;

    // Writes what the dialog's window shows, title bar included, to a PNG file; false when the
    // window is not on screen or the file cannot be written.
    static bool SaveScreenshot(const CDialog& dialog, const std::string& pngPath);

  private:
    CGtkBackend() = default;

    std::vector<CDialog*> windows_;  // every dialog with a window, the one shown last at the end
};

}  // namespace tovrel
