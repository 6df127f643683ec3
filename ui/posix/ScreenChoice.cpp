/*
 * Picks the screen by trying the desktop first and the terminal second, unless the forced value
 * allows only one of them. Failures come back as null with a reason written through error, which
 * must therefore not be null.
 */
#include "ui/posix/ScreenChoice.h"

namespace tovrel {

namespace {

std::unique_ptr<CDialogBackend> OpenTerminal(const ScreenSituation& situation,
                                             const ScreenOpeners& openers, std::string* error) {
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
            // A null desktop falls through: with nothing forced the terminal is next, while a
            // forced "gtk" ends in an error instead of switching screens.
            if (auto desktop = openers.desktop()) return desktop;
        }
        if (forced.empty()) return OpenTerminal(situation, openers, error);
        *error = std::string(kScreenVariable) + "=" + kDesktopScreen +
                 ": GTK cannot open a display (set DISPLAY or WAYLAND_DISPLAY to one)";
        return nullptr;
    }
    // The match is exact, so "Terminal" is refused as an unknown value.
    if (forced == kTerminalScreen) return OpenTerminal(situation, openers, error);
    *error = std::string(kScreenVariable) + " must be " + kDesktopScreen + " or " +
             kTerminalScreen + ", not \"" + forced + "\"";
    return nullptr;
}

}  // namespace tovrel
