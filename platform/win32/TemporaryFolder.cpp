#include "platform/TemporaryFolder.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace tovrel {

std::string GetTemporaryFolder() {
    // The system's answer ends with '\' and is at most MAX_PATH + 1 characters.
    wchar_t folder[MAX_PATH + 2] = {};
    DWORD length = GetTempPathW(MAX_PATH + 2, folder);
    if (length == 0 || length > MAX_PATH + 1) return {};
    return Utf8FromWide(std::wstring_view(folder, length));
}

std::string GetSystemTemporaryFolder() {
    return GetTemporaryFolder();
}

}  // namespace tovrel
