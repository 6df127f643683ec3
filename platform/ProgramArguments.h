#pragma once
// The command line the program was started with.

#include <string>
#include <vector>

namespace tovrel {

// The arguments after the program's own name, in UTF-8. `argc` and `argv` are main's. On
// Windows they come from the wide command line instead, since main's narrow ones lose every
// character outside the ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace tovrel
