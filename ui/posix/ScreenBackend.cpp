/*
 * Gathers the environment and the terminal check into a ScreenSituation and leaves the decision to
 * ChooseScreenBackend. The openers are lambdas, so a backend is opened only when the choice
 * reaches it, and a desktop that fails to open can still be followed by the terminal.
 */
#include "ui/ScreenBackend.h"

#include <cstdlib>

#include "platform/Terminal.h"
#include "ui/posix/ScreenChoice.h"
#include "ui/toolkit/gtk/GtkBackend.h"
#include "ui/toolkit/terminal/TerminalBackend.h"

namespace tovrel {

namespace {

bool IsVariableSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value != nullptr && *value != '\0';
}

}  // namespace

std::unique_ptr<CDialogBackend> OpenScreenBackend(std::string* error) {
    const char* forced = std::getenv(kScreenVariable);
    // A std::string cannot be built from a null pointer, so an unset variable becomes "", which
    // ChooseScreenBackend takes as no forced choice.
    const ScreenSituation situation{forced == nullptr ? "" : forced,
                                    IsVariableSet("WAYLAND_DISPLAY") || IsVariableSet("DISPLAY"),
                                    IsStandardInputOutputTerminal()};
    const ScreenOpeners openers{[] { return std::unique_ptr<CDialogBackend>(CGtkBackend::Open()); },
                                [](std::string* reason) { return CTerminalBackend::Open(reason); }};
    return ChooseScreenBackend(situation, openers, error);
}

const char* ScreenHelpText() {
    return "Run it as root.\n"
           "\n"
           "Its dialogs are desktop windows when a display is available (WAYLAND_DISPLAY or\n"
           "DISPLAY) and GTK can open it; otherwise they are shown in this terminal.\n"
           "\n"
           "Environment:\n"
           "  TOVREL_DIALOGS=gtk       always show the dialogs as desktop windows\n"
           "  TOVREL_DIALOGS=terminal  always show the dialogs in this terminal\n";
}

}  // namespace tovrel
