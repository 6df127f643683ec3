/*
 * A click on the stop button sets cancelRequested, ConfirmPendingStop makes that final or clears
 * it, and StopAnswer reads the same flag.
 */
#include "ui/StoppableDialog.h"

#include "ui/MessageDialog.h"

namespace tovrel {

CStoppableDialog::CStoppableDialog(int templateId, int stopButtonId, int questionId)
    : CDialog(templateId),
      questionId_(questionId),
      commands_{OnCommandId(stopButtonId, &CStoppableDialog::OnStopClicked)} {}

void CStoppableDialog::ShowIfHidden() {
    if (!IsWindowVisible()) ShowWindow(true);
}

void CStoppableDialog::ConfirmPendingStop() {
    // After a yes cancelRequested stays 1, so StopAnswer keeps returning 1 and further clicks
    // raise no new question.
    if (cancelRequested == 0 || stopConfirmed_) return;
    if (RunMessageDialog<CMessageDialog>(questionId_) == kIdOk) {
        stopConfirmed_ = true;
    } else {
        cancelRequested = 0;
    }
}

bool CStoppableDialog::PreTranslateMessage(const DialogMessage& message) {
    const bool enterOrEscape =
        message.kind == DialogMessageKind::kKeyDown &&
        (message.value == kVirtualKeyReturn || message.value == kVirtualKeyEscape);
    return enterOrEscape || CDialog::PreTranslateMessage(message);
}

}  // namespace tovrel
