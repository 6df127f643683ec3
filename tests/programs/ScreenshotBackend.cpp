/*
 * Passes every dialog call on to another backend and saves pictures of each dialog as it leaves
 * the screen. A dialog is remembered in shown_ once the wrapped backend has shown it, and
 * forgotten when it is hidden or destroyed. The pictures are taken at that moment, before the
 * hiding or destroying is passed on, while the window is still there to draw.
 */
#include "programs/ScreenshotBackend.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "ui/toolkit/Dialog.h"
#include "ui/toolkit/gtk/GtkBackend.h"

namespace tovrel {

CScreenshotBackend::CScreenshotBackend(std::unique_ptr<CDialogBackend> screen, std::string folder)
    : screen_(std::move(screen)), folder_(std::move(folder)) {}

void CScreenshotBackend::CreateDialogWindow(CDialog& dialog) {
    screen_->CreateDialogWindow(dialog);
}

void CScreenshotBackend::DestroyDialogWindow(CDialog& dialog) {
    SaveIfShown(dialog);
    screen_->DestroyDialogWindow(dialog);
}

void CScreenshotBackend::DialogChanged(CDialog& dialog, DialogChange change) {
    // The dialog already counts as hidden here, but the wrapped backend has not been told yet;
    // saving after the next line would come too late.
    if (change == DialogChange::kVisibility && !dialog.IsWindowVisible()) SaveIfShown(dialog);
    screen_->DialogChanged(dialog, change);
    if (change == DialogChange::kVisibility && dialog.IsWindowVisible()) shown_.insert(&dialog);
}

void CScreenshotBackend::ControlChanged(CDialog& dialog, int controlId, ControlChange change) {
    screen_->ControlChanged(dialog, controlId, change);
}

void CScreenshotBackend::Paint(CDialog& dialog, int controlId) {
    screen_->Paint(dialog, controlId);
}

void CScreenshotBackend::RunModalLoop(CDialog& dialog) {
    screen_->RunModalLoop(dialog);
}

void CScreenshotBackend::PumpMessages() {
    screen_->PumpMessages();
}

// NNN.png is what the user saw last of dialog NNN; settled/NNN.png what it shows once a few
// more frames have been drawn. The two differ when the program left the screen behind.
void CScreenshotBackend::SaveIfShown(const CDialog& dialog) {
    // Erasing first means one save for each showing: a dialog hidden and then destroyed is saved
    // once, and one never shown not at all.
    if (shown_.erase(&dialog) == 0) return;
    const std::string name = std::to_string(dialog.Template()->id) + ".png";
    Save(dialog, folder_ + "/" + name);
    // Six rounds with 20 ms between them give pending redraws about 120 ms to finish.
    for (int frame = 0; frame < 6; ++frame) {
        screen_->PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Save(dialog, folder_ + "/settled/" + name);
}

void CScreenshotBackend::Save(const CDialog& dialog, const std::string& path) {
    if (!CGtkBackend::SaveScreenshot(dialog, path)) {
        std::fprintf(stderr, "cannot save %s\n", path.c_str());
    }
}

}  // namespace tovrel
