#pragma once
// Making, flushing and removing folders, for tools that write a folder of files that must
// appear whole or not at all: the files are written into a new folder of its own, which is
// flushed and then renamed into place (RenameReplacing, platform/Files.h).

#include <string>

namespace tovrel {

// Creates the folder `path` with `mode` (permission bits, further limited by the process's
// umask). Answers 1 only when this call created it: 0 when something (a file, a folder, a link)
// already has the name, or the parent folder is missing or not writable.
[[nodiscard]] int CreateFolderExclusive(const std::string& path, unsigned mode = 0755);

// Waits until the entries of the folder `path` (the names of the files in it) are on disk.
[[nodiscard]] int FlushFolder(const std::string& path);

// Removes the empty folder `path`. Answers 1 when it is gone, including when it never existed;
// 0 when it is still there (for instance because it is not empty).
[[nodiscard]] int RemoveEmptyFolder(const std::string& path);

// 1 when `path` names a folder (following symbolic links).
[[nodiscard]] int IsFolder(const std::string& path);

// 1 when `path` names a folder (following symbolic links) that holds no entry.
[[nodiscard]] int IsEmptyFolder(const std::string& path);

}  // namespace tovrel
