/*
 * Picks the backend that shows the dialogs on systems with a desktop or a terminal.
 * OpenScreenBackend gathers the facts from the environment and the standard streams, and
 * ChooseScreenBackend decides from those facts and the openers it is given, reading no environment
 * itself. A null result comes with a reason in *error.
 */
#include "ui/ScreenBackend.h"

#include <cstdlib>

#include "platform/Terminal.h"
#include "ui/toolkit/gtk/GtkBackend.h"
#include "ui/toolkit/terminal/TerminalBackend.h"

namespace tovrel {

namespace {

bool IsVariableSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so DISPLAY="" does not lead to an attempt
    // to open the desktop.
    return value != nullptr && *value != '\0';
}

std::unique_ptr<CDialogBackend> OpenTerminal(const ScreenSituation& situation,
                                             const ScreenOpeners& openers, std::string* error) {
    // From here the opener supplies the reason if it fails; the text below covers just the lack of
    // a terminal.
    if (situation.hasTerminal) return openers.terminal(error);
    *error =
        "needs a terminal to show its dialogs: run it with standard input and output "
        "on a terminal";
    return nullptr;
}

}  // namespace

std::unique_ptr<CDialogBackend> ChooseScreenBackend(const ScreenSituation& situation,
                                                    const ScreenOpeners& openers,
                                                    std::string* error) {
    const std::string& forced = situation.forced;
    if (forced.empty() || forced == kDesktopScreen) {
        if (situation.hasDisplay) {
            // A desktop that fails to open is not final: with no forced choice the terminal is
            // tried next, while a forced desktop ends in the error below.
            if (auto desktop = openers.desktop()) return desktop;
        }
        if (forced.empty()) return OpenTerminal(situation, openers, error);
        *error = std::string(kScreenVariable) + "=" + kDesktopScreen +
                 ": GTK cannot open a display (set DISPLAY or WAYLAND_DISPLAY to one)";
        return nullptr;
    }
    if (forced == kTerminalScreen) return OpenTerminal(situation, openers, error);
    *error = std::string(kScreenVariable) + " must be " + kDesktopScreen + " or " +
             kTerminalScreen + ", not \"" + forced + "\"";
    return nullptr;
}

std::unique_ptr<CDialogBackend> OpenScreenBackend(std::string* error) {
    const char* forced = std::getenv(kScreenVariable);
    const ScreenSituation situation{forced == nullptr ? "" : forced,
                                    IsVariableSet("WAYLAND_DISPLAY") || IsVariableSet("DISPLAY"),
                                    IsStandardInputOutputTerminal()};
    const ScreenOpeners openers{[] { return std::unique_ptr<CDialogBackend>(CGtkBackend::Open()); },
                                [](std::string* reason) { return CTerminalBackend::Open(reason); }};
    return ChooseScreenBackend(situation, openers, error);
}

}  // namespace tovrel
