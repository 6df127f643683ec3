#include "ui/ScreenBackend.h"

#include "platform/Terminal.h"
#include "ui/toolkit/terminal/TerminalBackend.h"

namespace tovrel {

std::unique_ptr<CDialogBackend> OpenScreenBackend(std::string* error) {
    if (IsStandardInputOutputTerminal()) return CTerminalBackend::Open(error);
    *error =
        "needs a terminal to show its dialogs: run it with standard input and output "
        "on a terminal";
    return nullptr;
}

}  // namespace tovrel
