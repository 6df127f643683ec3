#pragma once
// Writing a revised font to disk: the temporary file, and the replacement of the installed file.
// Both make their files through CNewFile, exclusively (never opening an existing file or
// following a link), so nothing planted in a shared folder can redirect what an administrator
// writes.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tovrel {

class CFolderHandle;
class CReplaceCalls;

// Makes a new, empty file in the temporary folder named by the seconds since 1970 followed by a
// pseudo-random number from 0 to 254, without extension; when the name is taken, the following
// numbers are tried. Only the user running the program may use it. Answers 1 and the file's
// path in *path, or 0 when the temporary folder takes no new file.
[[nodiscard]] int CreateTemporaryFontFile(std::string* path);

// Replaces the file folder.FileName() of the open `folder` by one holding `bytes`, atomically
// and durably: writes a new file in that folder, gives it the old file's access (and owner
// where the process may), flushes it to disk and renames it over the old one, all relative to
// the folder, never resolving its path again. Whatever happens, the name names either the old
// file or the complete new one. Answers 1 on success, 0 when the old file is left as it was.
[[nodiscard]] int ReplaceFileDurably(const CFolderHandle& folder, std::span<const uint8_t> bytes);

// How ReplaceFileOrAtRestart left the old file.
enum class Replacement {
    Replaced,     // its name names the complete new file
    AtRestart,    // it is in use: the complete new file, checked, waits beside it and takes its
                  // place when the system next starts
    NotReplaced,  // it is as it was, with nothing left beside it
};

// ReplaceFileDurably; but when the old file cannot be replaced now only because another program
// holds it (the rename's answer, after a short wait for a hold that ends by itself), the
// complete new file beside it is handed to `check` by its path and, when `check` answers true,
// registered to take the old file's place at the system's next start. The rename and the
// registration go through `calls`.
[[nodiscard]] Replacement ReplaceFileOrAtRestart(
    const CFolderHandle& folder, std::span<const uint8_t> bytes,
    const std::function<bool(const std::string&)>& check, const CReplaceCalls& calls);

// Writes `bytes` to a new file of the user's at `path` (Ordinary access): the file is written
// in the same folder under a hidden name, flushed to disk, handed to `check` by that name to be
// read back, and renamed over `path` only when `check` answers true. Answers 1 on success; 0
// when `path` is left as it was (nothing, or the file it named), with nothing left behind.
[[nodiscard]] int WriteFileDurably(const std::string& path, std::span<const uint8_t> bytes,
                                   const std::function<bool(const std::string&)>& check);

}  // namespace tovrel
