#include "platform/Terminal.h"

#include <unistd.h>

namespace tovrel {

bool IsStandardErrorTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

bool IsStandardInputOutputTerminal() {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

void ConnectStandardStreamsToParentConsole() {
    // A program here always has the streams its parent gave it.
}

}  // namespace tovrel
