#pragma once
// Where the running program's executable is stored.

#include <string>

namespace tovrel {

// The full path of the running executable file (links resolved); empty when the system cannot
// tell.
std::string GetExecutablePath();

}  // namespace tovrel
