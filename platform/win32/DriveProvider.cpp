// The drive list of a Windows system: the logical drives with the system's types.

#include "platform/DriveProvider.h"

#include <windows.h>

#include <string>

#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

class CLogicalDriveProvider : public CDriveProvider {
  public:
    // The list is a run of "X:\" strings, each ended by a null character, ended by one more.
    std::optional<std::vector<DriveRoot>> ListDrives() const override {
        DWORD needed = GetLogicalDriveStringsW(0, nullptr);
        if (needed == 0) return std::nullopt;
        std::wstring list(needed, L'\0');
        DWORD length = GetLogicalDriveStringsW(needed, list.data());
        if (length == 0 || length >= needed) return std::nullopt;
        std::vector<DriveRoot> drives;
        for (const wchar_t* root = list.c_str(); *root != L'\0'; root += wcslen(root) + 1) {
            drives.push_back(DriveRoot{Utf8FromWide(root), static_cast<int>(GetDriveTypeW(root))});
        }
        return drives;
    }
};

}  // namespace

std::unique_ptr<CDriveProvider> CreateSystemDriveProvider() {
    return std::make_unique<CLogicalDriveProvider>();
}

}  // namespace tovrel
