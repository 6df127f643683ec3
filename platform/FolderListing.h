#pragma once
// Listing one folder for the drive search.

#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

class CFolderHandle;

// One entry of a folder: a subfolder to walk, or a file.
struct FolderEntry {
    std::string name;       // the bare name, without folder
    bool isFolder = false;  // a real subfolder of the same drive

    bool operator==(const FolderEntry&) const = default;
};

// The entries of the folder at `folderPath`, in the order the system delivers them, without "."
// and "..". A subfolder is listed only when it is a real folder of the same filesystem: symbolic
// links are never taken for folders, and a folder on which another filesystem is mounted is a
// drive of its own and is left out. A file is listed only when it is a regular file: symbolic
// links (to files, to folders or to nothing), devices, pipes and sockets are left out. A folder
// that cannot be read gives an empty list.
std::vector<FolderEntry> ListFolder(const std::string& folderPath);

// The same for the open `folder` (platform/FolderHandle.h): on POSIX the very folder it holds,
// whatever its path names now.
std::vector<FolderEntry> ListFolder(const CFolderHandle& folder);

// Whether the system takes the two names, or two paths, for one: byte for byte on POSIX; on
// Windows whatever their case, as its file systems compare names. For comparing names from
// different sources (a listing, a registry value); names that are not valid UTF-8 are the same
// only byte for byte.
bool IsSameFileName(std::string_view first, std::string_view second);

}  // namespace tovrel
