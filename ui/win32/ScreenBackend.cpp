/*
 * Opens the native dialog backend and supplies the Windows wording of the help text.
 */
#include "ui/ScreenBackend.h"

#include "ui/toolkit/win32/Win32Backend.h"

namespace tovrel {

// Windows always shows the native dialogs.
std::unique_ptr<CDialogBackend> OpenScreenBackend(std::string* error) {
    // On success error is left untouched; on failure it must point to a string.
    if (auto native = CWin32Backend::Open()) return native;
    *error = "cannot show dialogs: the window system refused to set them up";
    return nullptr;
}

const char* ScreenHelpText() {
    return "It asks for administrator rights when it starts, and shows its dialogs as windows.\n";
}

}  // namespace tovrel
