#pragma once
// The 中止 button of the progress and wait dialogs: a click only raises a flag; the next
// report asks the user once whether to stop, and a stop the user confirmed stays confirmed.

#include <cstdint>

#include "ui/toolkit/DialogMessage.h"

namespace tovrel {

// When `*cancelRequested` is set and the stop is not yet confirmed, asks the yes/no question
// `questionId`: "はい" confirms the stop for good (*stopConfirmed), any other answer clears
// the flag. Asks nothing otherwise.
void ConfirmStopRequest(int questionId, int32_t* cancelRequested, bool* stopConfirmed);

// The key filter of both dialogs: true (swallowed) for Enter and Esc, which must neither
// close them nor press a button.
bool IsEnterOrEscape(const DialogMessage& message);

}  // namespace tovrel
