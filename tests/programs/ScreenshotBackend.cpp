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

void CScreenshotBackend::SaveIfShown(const CDialog& dialog) {
    if (shown_.erase(&dialog) == 0) return;
    // A few frames, for the last changes to reach the screen.
    for (int frame = 0; frame < 6; ++frame) {
        screen_->PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string path = folder_ + "/" + std::to_string(dialog.Template()->id) + ".png";
    if (!CGtkBackend::SaveScreenshot(dialog, path)) {
        std::fprintf(stderr, "cannot save %s\n", path.c_str());
    }
}

}  // namespace tovrel
