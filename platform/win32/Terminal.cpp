#include "platform/Terminal.h"

#include <windows.h>

namespace tovrel {

namespace {

// True when `which` (STD_INPUT_HANDLE, ...) is a console.
bool IsConsole(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

}  // namespace

bool IsStandardErrorTerminal() {
    return IsConsole(STD_ERROR_HANDLE);
}

bool IsStandardInputOutputTerminal() {
    return IsConsole(STD_INPUT_HANDLE) && IsConsole(STD_OUTPUT_HANDLE);
}

}  // namespace tovrel
