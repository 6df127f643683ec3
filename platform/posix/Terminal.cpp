#include "platform/Terminal.h"

#include <unistd.h>

namespace tovrel {

bool IsStandardErrorTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

bool IsStandardInputOutputTerminal() {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

}  // namespace tovrel
