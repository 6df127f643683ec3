/*
 * Answers modal dialogs by itself and passes modeless ones on to a screen backend if there is one.
 * Progress can thus be shown while no dialog waits for the user.
 */
#include "ui/UnattendedBackend.h"

#include "resources/ResourceIds.h"
#include "ui/toolkit/Dialog.h"

namespace tovrel {

// Templates not listed get kIdCancel, which callers that test for kIdOk take as a no.
int UnattendedAnswer(int templateId) {
    switch (templateId) {
        case IDD_START_DIALOG:
        case IDD_TOVREL_DIALOG:
        case IDD_OK_DIALOG:
        case IDD_END_DIALOG:
            return kIdOk;
        default:
            return kIdCancel;
    }
}

CDialogBackend* CUnattendedBackend::ScreenOf(const CDialog& dialog) const {
    // Null for a modal dialog, and also when there is no screen; callers test for it.
    return dialog.IsModal() ? nullptr : screen_.get();
}

void CUnattendedBackend::CreateDialogWindow(CDialog& dialog) {
    if (CDialogBackend* screen = ScreenOf(dialog)) screen->CreateDialogWindow(dialog);
}

void CUnattendedBackend::DestroyDialogWindow(CDialog& dialog) {
    if (CDialogBackend* screen = ScreenOf(dialog)) screen->DestroyDialogWindow(dialog);
}

void CUnattendedBackend::DialogChanged(CDialog& dialog, DialogChange change) {
    if (CDialogBackend* screen = ScreenOf(dialog)) screen->DialogChanged(dialog, change);
}

void CUnattendedBackend::ControlChanged(CDialog& dialog, int controlId, ControlChange change) {
    if (CDialogBackend* screen = ScreenOf(dialog))
        screen->ControlChanged(dialog, controlId, change);
}

void CUnattendedBackend::Paint(CDialog& dialog, int controlId) {
    if (CDialogBackend* screen = ScreenOf(dialog)) screen->Paint(dialog, controlId);
}

void CUnattendedBackend::RunModalLoop(CDialog& dialog) {
    dialog.DeliverCommand(UnattendedAnswer(dialog.TemplateId()));
    // A command may leave its dialog open, as ReviseFoundFonts does with an empty list. Ending it
    // here keeps the run from hanging and asks no question.
    if (!dialog.IsEnding()) dialog.EndDialog(kIdCancel);
}

void CUnattendedBackend::PumpMessages() {
    if (screen_) screen_->PumpMessages();
}

}  // namespace tovrel
