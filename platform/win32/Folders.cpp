#include "platform/Folders.h"

#include <windows.h>

#include "platform/win32/FileHandle.h"
#include "platform/win32/FindHandle.h"
#include "platform/win32/OwnerOnlySecurity.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// Whether `mode` lets only the owner in: such a folder gets an owner-only access list, any other
// the one it inherits from its parent.
bool IsOwnerOnly(unsigned mode) {
    return (mode & 077) == 0;
}

bool IsNotFound(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

int CreateFolderExclusive(const std::string& path, unsigned mode) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return 0;
    COwnerOnlySecurity ownerOnly(FILE_ALL_ACCESS);
    SECURITY_ATTRIBUTES* security = nullptr;
    if (IsOwnerOnly(mode)) {
        security = ownerOnly.Attributes();
        if (security == nullptr) return 0;
    }
    // Fails with ERROR_ALREADY_EXISTS for any existing name, a link or junction included.
    return CreateDirectoryW(wide.c_str(), security) ? 1 : 0;
}

int FlushFolder(const std::string& path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return 0;
    // Renames are written through (RenameReplacing), so a folder's entries are on disk once the
    // calls that made them returned; flushing the folder's own handle asks the file system for
    // the rest where it can. A file system that cannot flush a folder still has them.
    CFileHandle folder(CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder.IsValid()) return IsFolder(path);
    if (FlushFileBuffers(folder.get())) return 1;
    const DWORD error = GetLastError();
    return error == ERROR_INVALID_FUNCTION || error == ERROR_ACCESS_DENIED ? 1 : 0;
}

int RemoveEmptyFolder(const std::string& path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return 0;
    return RemoveDirectoryW(wide.c_str()) || IsNotFound(GetLastError()) ? 1 : 0;
}

int IsFolder(const std::string& path) {
    const std::wstring wide = WidePath(path);
    if (wide.empty()) return 0;
    // Opening with backup semantics follows links, as the question asks.
    CFileHandle handle(CreateFileW(wide.c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    return handle.IsValid() && GetFileInformationByHandle(handle.get(), &information) &&
                   (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
               ? 1
               : 0;
}

int IsEmptyFolder(const std::string& path) {
    if (!IsFolder(path)) return 0;
    std::wstring pattern = WidePath(path);
    if (!pattern.ends_with(L'\\')) pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW entry{};
    CFindHandle search(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                        FindExSearchNameMatch, nullptr, 0));
    if (!search.IsValid()) return 0;
    do {
        if (!IsDotOrDotDot(entry.cFileName)) return 0;
    } while (FindNextFileW(search.get(), &entry));
    return 1;
}

}  // namespace tovrel
