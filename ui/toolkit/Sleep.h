#pragma once
// The dialogs' pauses (a progress report gives up the processor for a moment; full bars stay
// up for a second). Tests replace the sleep so that they neither wait nor miss a pause.

#include <functional>

namespace tovrel {

using SleepFunction = std::function<void(int milliseconds)>;

// Pauses the thread for `milliseconds` through the current sleep function.
void SleepMilliseconds(int milliseconds);

// Makes `sleep` the sleep function and answers the one it replaces; an empty function restores
// the real pause of the thread.
SleepFunction ReplaceSleep(SleepFunction sleep);

}  // namespace tovrel
