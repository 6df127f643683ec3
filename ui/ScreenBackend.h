#pragma once
// The backend that shows the program's dialogs to the user, chosen once at start-up: native
// dialogs on Windows; on other systems desktop windows or the terminal (ui/posix/ScreenChoice.h
// says which). This is the one place that opens it.

#include <memory>
#include <string>

#include "ui/toolkit/DialogBackend.h"

namespace tovrel {

// The backend for this run, or null with a one-line reason in *error when nothing can show
// dialogs.
std::unique_ptr<CDialogBackend> OpenScreenBackend(std::string* error);

// What --help says, after the options, of how to start the program on this system and where
// its dialogs appear.
const char* ScreenHelpText();

}  // namespace tovrel
