#pragma once
// Which screen shows the dialogs on a system without native dialogs: desktop windows (GTK) when
// a display is available and GTK can open it, else the terminal when standard input and output
// are one. TOVREL_DIALOGS=gtk or TOVREL_DIALOGS=terminal forces one of them.

#include <functional>
#include <memory>
#include <string>

#include "ui/toolkit/DialogBackend.h"

namespace tovrel {

// The environment variable that forces a backend, and its values.
inline constexpr const char* kScreenVariable = "TOVREL_DIALOGS";
inline constexpr const char* kDesktopScreen = "gtk";
inline constexpr const char* kTerminalScreen = "terminal";

// What start-up knows about where it runs.
struct ScreenSituation {
    std::string forced;        // the value of TOVREL_DIALOGS; empty when it is not set
    bool hasDisplay = false;   // WAYLAND_DISPLAY or DISPLAY is set
    bool hasTerminal = false;  // standard input and output are a terminal
};

// Opens each backend when asked: the desktop answers null when GTK cannot open the display, the
// terminal null with the reason in *error.
struct ScreenOpeners {
    std::function<std::unique_ptr<CDialogBackend>()> desktop;
    std::function<std::unique_ptr<CDialogBackend>(std::string* error)> terminal;
};

// The backend for `situation`, opening only what it tries; null with a one-line reason in
// *error when none can show dialogs.
std::unique_ptr<CDialogBackend> ChooseScreenBackend(const ScreenSituation& situation,
                                                    const ScreenOpeners& openers,
                                                    std::string* error);

}  // namespace tovrel
