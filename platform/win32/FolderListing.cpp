#include "platform/FolderListing.h"

#include <windows.h>

#include "platform/FileKind.h"
#include "platform/FolderHandle.h"
#include "platform/win32/FindHandle.h"
#include "platform/win32/OpenFileKind.h"
#include "platform/win32/WideText.h"

namespace tovrel {

std::vector<FolderEntry> ListFolder(const std::string& folderPath) {
    std::vector<FolderEntry> entries;
    std::wstring folder = WidePath(folderPath);
    if (folder.empty()) return entries;
    // A folder that is itself a link or a placeholder is not walked either: the search only
    // lists it as a folder when it is neither, but it may have been swapped since.
    if (KindAtPath(folder) != FileKind::Ordinary) return entries;
    if (!folder.ends_with(L'\\')) folder += L'\\';
    WIN32_FIND_DATAW entry{};
    CFindHandle search(FindFirstFileExW((folder + L'*').c_str(), FindExInfoBasic, &entry,
                                        FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (!search.IsValid()) return entries;
    do {
        // A link (a symbolic link, a junction, a volume mounted on a folder) is never listed:
        // neither a folder to walk nor a file; nor is a placeholder whose content is elsewhere,
        // which reading would fetch. Every other reparse point (a cloud file kept on this disk,
        // a deduplicated file) is an ordinary file or folder. For a reparse point the listing
        // gives its tag in dwReserved0. Devices have no entry in a disk's folder, so what
        // remains is a real folder or a regular file.
        if (IsDotOrDotDot(entry.cFileName) ||
            KindOfFile(entry.dwFileAttributes, entry.dwReserved0) != FileKind::Ordinary) {
            continue;
        }
        const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entries.push_back(FolderEntry{Utf8FromWide(entry.cFileName), isFolder});
    } while (FindNextFileW(search.get(), &entry));
    return entries;
}

std::vector<FolderEntry> ListFolder(const CFolderHandle& folder) {
    // The folders on its path are held open, so the path still names the folder.
    if (!folder.IsOpen()) return {};
    return ListFolder(folder.FolderPath());
}

bool IsSameFileName(std::string_view first, std::string_view second) {
    if (first == second) return true;
    const std::wstring wideFirst = WideFromUtf8(first);
    const std::wstring wideSecond = WideFromUtf8(second);
    if (wideFirst.empty() || wideSecond.empty()) return false;
    // Ordinal, ignoring case: how NTFS compares names, whatever the user's language.
    return CompareStringOrdinal(wideFirst.data(), static_cast<int>(wideFirst.size()),
                                wideSecond.data(), static_cast<int>(wideSecond.size()),
                                TRUE) == CSTR_EQUAL;
}

}  // namespace tovrel
