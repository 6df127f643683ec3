/*
 * Carries out dialog operations with GTK windows. A new CGtkDialogWindow is handed to its dialog
 * through SetBackendWindow, while windows_ keeps unowned dialog pointers, the last shown at the
 * end, from which a new window's parent is picked. The modal loop and the pump both run GTK's main
 * loop, whose signal handlers call into the dialogs.
 */
#include "ui/toolkit/gtk/GtkBackend.h"

#include <gtk/gtk.h>

#include "ui/toolkit/Dialog.h"
#include "ui/toolkit/gtk/GtkDialogWindow.h"

namespace tovrel {

namespace {

// Null when the dialog has no window or one of another backend's type.
CGtkDialogWindow* WindowOf(const CDialog& dialog) {
    return dynamic_cast<CGtkDialogWindow*>(dialog.BackendWindow());
}

void DrainPendingEvents() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

}  // namespace

std::unique_ptr<CGtkBackend> CGtkBackend::Open() {
    // Unlike gtk_init, this reports a missing display instead of ending the program.
    if (!gtk_init_check(nullptr, nullptr)) return nullptr;
    return std::unique_ptr<CGtkBackend>(new CGtkBackend());
}

void CGtkBackend::CreateDialogWindow(CDialog& dialog) {
    GtkWindow* front = nullptr;
    // The new dialog is not in the list yet, so it cannot become its own parent. The choice
    // matters only for a dialog without an owner; the window's constructor puts the owner in its
    // place otherwise.
    for (auto it = windows_.rbegin(); it != windows_.rend() && front == nullptr; ++it) {
        if ((*it)->IsWindowVisible()) front = GTK_WINDOW(WindowOf(**it)->Window());
    }
    dialog.SetBackendWindow(std::make_unique<CGtkDialogWindow>(dialog, front));
    windows_.push_back(&dialog);
}

void CGtkBackend::DestroyDialogWindow(CDialog& dialog) {
    std::erase(windows_, &dialog);
    dialog.SetBackendWindow(nullptr);
}

void CGtkBackend::DialogChanged(CDialog& dialog, DialogChange change) {
    CGtkDialogWindow* window = WindowOf(dialog);
    if (!window) return;
    switch (change) {
        case DialogChange::kVisibility:
            // A dialog shown again comes to the front.
            if (dialog.IsWindowVisible()) {
                std::erase(windows_, &dialog);
                windows_.push_back(&dialog);
            }
            window->ShowOrHide();
            break;
        case DialogChange::kIcon:
            window->UpdateIcon();
            break;
        case DialogChange::kSystemMenu:
            window->UpdateSystemMenu();
            break;
        case DialogChange::kInvalidated:
            gtk_widget_queue_draw(window->Window());
            break;
    }
}

void CGtkBackend::ControlChanged(CDialog& dialog, int controlId, ControlChange change) {
    if (CGtkDialogWindow* window = WindowOf(dialog)) window->UpdateControl(controlId, change);
}

void CGtkBackend::Paint(CDialog& dialog, int) {
    if (CGtkDialogWindow* window = WindowOf(dialog)) window->PaintNow();
}

// Sleeps in GTK until an event comes, then looks again whether a handler has ended the dialog.
void CGtkBackend::RunModalLoop(CDialog& dialog) {
    while (!dialog.IsEnding()) gtk_main_iteration_do(TRUE);
}

void CGtkBackend::PumpMessages() {
    DrainPendingEvents();
}

bool CGtkBackend::SaveScreenshot(const CDialog& dialog, const std::string& pngPath) {
    CGtkDialogWindow* window = WindowOf(dialog);
    // A window that is not mapped has no picture on the screen to read.
    if (!window || !gtk_widget_get_mapped(window->Window())) return false;
    GdkWindow* surface = gtk_widget_get_window(window->Window());
    const int width = gdk_window_get_width(surface);
    const int height = gdk_window_get_height(surface);
    GdkPixbuf* image = gdk_pixbuf_get_from_window(surface, 0, 0, width, height);
    if (!image) return false;
    const bool saved = gdk_pixbuf_save(image, pngPath.c_str(), "png", nullptr, nullptr);
    // The pixbuf is a new one that belongs to this function, so it is released whether or not the
    // file was written.
    g_object_unref(image);
    return saved;
}

}  // namespace tovrel
