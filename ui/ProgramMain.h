#pragma once
// The whole program as its executable runs it: the command line, the choice of the screen,
// and the application.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "system/SystemServices.h"
#include "ui/toolkit/DialogBackend.h"

namespace tovrel {

// The program's screen in place of `screen`, the one chosen at start-up (a test build watches
// what is shown this way).
using ScreenWrapper =
    std::function<std::unique_ptr<CDialogBackend>(std::unique_ptr<CDialogBackend> screen)>;

// Runs tovrel with the command-line `arguments` (the program's name first) on the system that
// `services` stands for, on the screen chosen at start-up as `wrapScreen` (when given) wraps it,
// and answers the exit status: the code of the run's outcome (ui/RunOutcome.h), 0 for --help
// and --version.
int RunTovrelProgram(const std::vector<std::string>& arguments, SystemServices services,
                     const ScreenWrapper& wrapScreen = {});

}  // namespace tovrel
