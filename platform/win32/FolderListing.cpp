#include "platform/FolderListing.h"

#include <windows.h>

#include "platform/win32/FileHandle.h"
#include "platform/win32/FindHandle.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// Whether the link (or other reparse point) at `path` leads to a regular disk file.
bool ReachesDiskFile(const std::wstring& path) {
    CFileHandle file(CreateFileW(path.c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    return file.IsValid() && GetFileType(file.get()) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(file.get(), &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// What an entry is. A folder that is a reparse point (a symbolic link, a junction, a volume
// mounted there) is never a folder to walk; a file that is one counts only when it reaches a
// regular file.
enum class EntryKind { kFolder, kFile, kOther };

EntryKind KindOf(const std::wstring& folder, const WIN32_FIND_DATAW& entry) {
    const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool isReparsePoint = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (isFolder) return isReparsePoint ? EntryKind::kOther : EntryKind::kFolder;
    if (!isReparsePoint) return EntryKind::kFile;
    return ReachesDiskFile(folder + entry.cFileName) ? EntryKind::kFile : EntryKind::kOther;
}

}  // namespace

std::vector<FolderEntry> ListFolder(const std::string& folderPath) {
    std::vector<FolderEntry> entries;
    std::wstring folder = WidePath(folderPath);
    if (folder.empty()) return entries;
    // A folder that is itself a reparse point is not walked either: the search only lists it as
    // a folder when it is not one, but it may have been swapped since.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return entries;
    }
    if (!folder.ends_with(L'\\')) folder += L'\\';
    WIN32_FIND_DATAW entry{};
    CFindHandle search(FindFirstFileExW((folder + L'*').c_str(), FindExInfoBasic, &entry,
                                        FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!search.IsValid()) return entries;
    do {
        if (IsDotOrDotDot(entry.cFileName)) continue;
        EntryKind kind = KindOf(folder, entry);
        if (kind == EntryKind::kOther) continue;
        entries.push_back(FolderEntry{Utf8FromWide(entry.cFileName), kind == EntryKind::kFolder});
    } while (FindNextFileW(search.get(), &entry));
    return entries;
}

}  // namespace tovrel
