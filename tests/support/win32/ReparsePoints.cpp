#include "support/win32/ReparsePoints.h"

#include <windows.h>
#include <winioctl.h>

#include <cstddef>
#include <system_error>
#include <vector>

#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// The mount-point form of a reparse point's data, as the file system stores it.
struct MountPointReparseData {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    WORD substituteNameOffset;
    WORD substituteNameLength;
    WORD printNameOffset;
    WORD printNameLength;
    // followed by the substitute name, a null, the print name and a null, in UTF-16
};

std::string LastErrorText(const char* what) {
    return std::string(what) + ": " +
           std::system_category().message(static_cast<int>(GetLastError()));
}

// Empty when `path` is a reparse point now; else says that `maker` answered success but made
// none (Wine 8 does so for symbolic links).
std::string IsReparsePoint(const std::wstring& path, const char* maker) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return {};
    }
    return std::string(maker) + " answered success but made no reparse point";
}

std::string MakeJunction(const std::wstring& link, const std::wstring& target) {
    if (!CreateDirectoryW(link.c_str(), nullptr)) return LastErrorText("CreateDirectoryW");
    // The substitute name is the target in the object manager's form; the print name as typed.
    std::wstring substitute = L"\\??\\" + target;
    const size_t namesBytes = (substitute.size() + 1 + target.size() + 1) * sizeof(wchar_t);
    std::vector<uint8_t> buffer(sizeof(MountPointReparseData) + namesBytes);
    auto* data = reinterpret_cast<MountPointReparseData*>(buffer.data());
    data->tag = IO_REPARSE_TAG_MOUNT_POINT;
    data->dataLength = static_cast<WORD>(buffer.size() - 8);
    data->substituteNameLength = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
    data->printNameOffset = static_cast<WORD>(data->substituteNameLength + sizeof(wchar_t));
    data->printNameLength = static_cast<WORD>(target.size() * sizeof(wchar_t));
    auto* names = reinterpret_cast<wchar_t*>(buffer.data() + sizeof(MountPointReparseData));
    substitute.copy(names, substitute.size());
    target.copy(names + substitute.size() + 1, target.size());

    HANDLE folder = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return LastErrorText("CreateFileW");
    DWORD returned = 0;
    const BOOL set =
        DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(),
                        static_cast<DWORD>(buffer.size()), nullptr, 0, &returned, nullptr);
    std::string why = set ? "" : LastErrorText("FSCTL_SET_REPARSE_POINT");
    CloseHandle(folder);
    if (!set) RemoveDirectoryW(link.c_str());
    return why;
}

}  // namespace

const char* LinkKindName(LinkKind kind) {
    switch (kind) {
        case LinkKind::kFolderSymbolicLink:
            return "symbolic link to a folder";
        case LinkKind::kFileSymbolicLink:
            return "symbolic link to a file";
        case LinkKind::kJunction:
            return "junction";
    }
    return "?";
}

std::string MakeLink(LinkKind kind, const std::string& link, const std::string& target) {
    const std::wstring wideLink = WidePath(link);
    // The target as stored in the link: a plain absolute path, without the "\\?\" form.
    std::wstring wideTarget = WidePath(target);
    if (wideTarget.starts_with(L"\\\\?\\")) wideTarget.erase(0, 4);
    if (kind == LinkKind::kJunction) {
        std::string why = MakeJunction(wideLink, wideTarget);
        return why.empty() ? IsReparsePoint(wideLink, "FSCTL_SET_REPARSE_POINT") : why;
    }
    // Flag 2 lets a user without the privilege make links where developer mode is on.
    DWORD flags = 2;
    if (kind == LinkKind::kFolderSymbolicLink) flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
    if (!CreateSymbolicLinkW(wideLink.c_str(), wideTarget.c_str(), flags)) {
        return LastErrorText("CreateSymbolicLinkW");
    }
    return IsReparsePoint(wideLink, "CreateSymbolicLinkW");
}

}  // namespace tovrel
