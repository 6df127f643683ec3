#pragma once
// Which backend shows the program's dialogs to the user, chosen once at start-up: the terminal
// when standard input and output are one. This is the one place that chooses.

#include <memory>
#include <string>

#include "ui/toolkit/DialogBackend.h"

namespace tovrel {

// The backend for this run, or null with the reason in *error when nothing can show dialogs.
std::unique_ptr<CDialogBackend> OpenScreenBackend(std::string* error);

}  // namespace tovrel
