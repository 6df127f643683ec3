#include "platform/Terminal.h"

#include <windows.h>

#include <cstdio>

namespace tovrel {

namespace {

// True when `which` (STD_INPUT_HANDLE, ...) is a console.
bool IsConsole(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

// True when the standard handle `which` leads somewhere (a console, a file or a pipe).
bool IsConnected(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

bool IsStandardErrorTerminal() {
    return IsConsole(STD_ERROR_HANDLE);
}

bool IsStandardInputOutputTerminal() {
    return IsConsole(STD_INPUT_HANDLE) && IsConsole(STD_OUTPUT_HANDLE);
}

void ConnectStandardStreamsToParentConsole() {
    const bool outputConnected = IsConnected(STD_OUTPUT_HANDLE);
    const bool errorConnected = IsConnected(STD_ERROR_HANDLE);
    if ((outputConnected && errorConnected) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outputConnected) (void)std::freopen("CONOUT$", "w", stdout);
    if (!errorConnected) (void)std::freopen("CONOUT$", "w", stderr);
}

}  // namespace tovrel
