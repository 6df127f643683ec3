#include "platform/SystemActions.h"

#include <windows.h>
// shlobj.h needs the types of windows.h first.
#include <shlobj.h>

#include "platform/FsRedirectionGuard.h"
#include "platform/win32/FileHandle.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// Lets this process ask for a restart: the shutdown privilege is held by interactive users but
// switched off until asked for.
void EnableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        return;
    }
    CFileHandle tokenCloser(token);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid)) {
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    }
}

class CWindowsSystemActions : public CSystemActions {
  public:
    void BroadcastFontChange() override { PostMessageW(HWND_BROADCAST, WM_FONTCHANGE, 0, 0); }

    // The system rebuilds its font cache file when it finds none.
    void RefreshFontCache(const std::vector<std::string>&) override {
        const std::wstring cache = WidePath(GetFontCachePath());
        if (cache.empty()) return;
        CFsRedirectionGuard exists;
        const bool found = GetFileAttributesW(cache.c_str()) != INVALID_FILE_ATTRIBUTES;
        exists.Release();
        if (!found) return;
        CFsRedirectionGuard remove;
        DeleteFileW(cache.c_str());
    }

    // Running programs are asked to close and may save their work: the restart is not forced.
    // Only a program that does not answer within the system's time limit is ended, so one hung
    // window cannot keep the revised fonts from being taken up.
    int RestartSystem() override {
        EnableShutdownPrivilege();
        ExitWindowsEx(EWX_REBOOT | EWX_FORCEIFHUNG,
                      SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_FLAG_PLANNED);
        return 1;
    }
};

}  // namespace

std::unique_ptr<CSystemActions> CreateSystemActions() {
    return std::make_unique<CWindowsSystemActions>();
}

std::string GetFontCachePath() {
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_SYSTEM, FALSE)) return {};
    return Utf8FromWide(folder) + "\\fntcache.dat";
}

}  // namespace tovrel
