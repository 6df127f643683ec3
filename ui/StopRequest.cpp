/*
 * Settles a raised stop flag by asking the user, and picks out the two swallowed keys; the flags
 * belong to the caller.
 */
#include "ui/StopRequest.h"

#include "ui/MessageDialog.h"

namespace tovrel {

void ConfirmStopRequest(int questionId, int32_t* cancelRequested, bool* stopConfirmed) {
    // After a yes both flags stay set, so later calls return here.
    if (*cancelRequested == 0 || *stopConfirmed) return;
    if (RunMessageDialog<CMessageDialog>(questionId) == kIdOk) {
        *stopConfirmed = true;
    } else {
        *cancelRequested = 0;
    }
}

bool IsEnterOrEscape(const DialogMessage& message) {
    return message.kind == DialogMessageKind::kKeyDown &&
           (message.value == kVirtualKeyReturn || message.value == kVirtualKeyEscape);
}

}  // namespace tovrel
