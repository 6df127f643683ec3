/*
 * Takes the arguments from the process's wide command line and ignores those passed in, so
 * characters outside the ANSI code page survive.
 */
#include "platform/ProgramArguments.h"

#include <windows.h>
// shellapi.h needs the types of windows.h first.
#include <shellapi.h>

#include "platform/win32/WideText.h"

namespace tovrel {

std::vector<std::string> ProgramArguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {};
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program's name.
    for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

}  // namespace tovrel
