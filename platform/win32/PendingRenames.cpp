/*
 * Tells whether a file is waiting to be renamed or removed at the next start, by turning its path
 * into the recorded form and looking for it among the sources in each registry value. Doubt counts
 * as yes: a path that cannot be converted or a value that gives no list.
 */
#include "platform/win32/PendingRenames.h"

#include <windows.h>

#include <optional>

#include "platform/win32/RegistryReading.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

bool IsSamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::wstring RestartRecordedPath(const std::string& path) {
    const std::wstring wide = WidePath(path);  // "\\?\C:\..." or "\\?\UNC\..."
    return wide.empty() ? wide : L"\\??\\" + wide.substr(4);
}

bool IsRegisteredRenameSource(const std::vector<std::wstring>& registered,
                              const std::wstring& recorded) {
    // Steps by two to test sources only: with {a, b, c, d}, a and c are compared.
    for (size_t i = 0; i < registered.size(); i += 2) {
        if (IsSamePath(registered[i], recorded)) return true;
    }
    return false;
}

bool AwaitsRenameAtRestart(const std::string& path) {
    const std::wstring recorded = RestartRecordedPath(path);
    if (recorded.empty()) return true;
    for (const wchar_t* value : kPendingRenameValues) {
        const std::optional<std::vector<std::wstring>> registered =
            ReadRegistryMultiText(HKEY_LOCAL_MACHINE, kSessionManagerKey, value);
        if (!registered || IsRegisteredRenameSource(*registered, recorded)) return true;
    }
    return false;
}

}  // namespace tovrel
