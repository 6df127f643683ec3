#pragma once
// The whole program as its executable runs it: the command line, the choice of the screen,
// and the application.

#include <string>
#include <vector>

#include "system/SystemServices.h"

namespace tovrel {

// Runs tovrel with the command-line `arguments` (the program's name first) on the system that
// `services` stands for, and answers the exit status: 0 after a run and for --help and
// --version, 1 when no screen can show the dialogs (nothing is touched then), 2 for any other
// argument.
int RunTovrelProgram(const std::vector<std::string>& arguments, SystemServices services);

}  // namespace tovrel
