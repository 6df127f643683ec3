#pragma once
// Keeps the dialogs alive while work runs on the one thread: delivers every user action that
// is already pending (a click on a 中止 button, a key) to its dialog and returns without
// waiting.

namespace tovrel {

void PumpMessages();

}  // namespace tovrel
