#pragma once
// Whole-file operations on paths (UTF-8 on every platform). Every operation answers 1 on
// success and 0 on failure, or an empty optional, and throws nothing: running out of memory
// while reading a file also answers 0, since a file's size is outside input.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/LargeBuffer.h"

namespace tovrel {

// What tells two paths to one file apart: device and inode on POSIX, volume serial number and
// file index on Windows.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

// Reads the whole regular file at `path` (following symbolic links) into *contents, followed by
// `zeroPadding` zero bytes, so contents->size() is the file's length plus `zeroPadding`. Answers
// 0 and leaves *contents unchanged when the path cannot be opened, is not a regular file (a
// folder, a pipe, a device), cannot be read, or its bytes do not fit in memory. An empty file
// gives 1 and only the padding.
// Answers 0 without reading anything, too, when the file is larger than `maxSize` bytes, and
// stops reading and answers 0 when it grows past that while it is read.
[[nodiscard]] int ReadWholeFile(const std::string& path, std::vector<uint8_t>* contents,
                                size_t zeroPadding = 0, uint64_t maxSize = UINT64_MAX);
// The same into fresh memory that is not zero-filled before it is read into: for whole fonts.
[[nodiscard]] int ReadWholeFile(const std::string& path, CZeroedBuffer* contents,
                                size_t zeroPadding = 0, uint64_t maxSize = UINT64_MAX);

// Reads the first `count` bytes of the regular file at `path` (all of it when it is shorter)
// into *start and its size into *size, without reading the rest. Answers 0, leaving both
// unchanged, when the path cannot be opened, is not a regular file or cannot be read.
[[nodiscard]] int ReadFileStart(const std::string& path, size_t count, std::vector<uint8_t>* start,
                                uint64_t* size);

// Reads the regular file at `path` from its start to its end in pieces of `chunkSize` bytes
// (the last one may be shorter), handing each to `visit`; for files too large to hold whole.
// Answers 0 when the path cannot be opened, is not a regular file, or a read fails (`visit` may
// have seen some pieces then).
[[nodiscard]] int ReadFileInChunks(const std::string& path, size_t chunkSize,
                                   const std::function<void(std::span<const uint8_t>)>& visit);

// Renames `from` over `to` in one step, replacing whatever `to` names (the link itself when it
// is a symbolic link), then flushes the folder's entry to disk. The two paths must be in the
// same folder (one file system), so that `to` always names either the old or the new file.
[[nodiscard]] int RenameReplacing(const std::string& from, const std::string& to);

// Removes the file (or symbolic link) at `path`. Answers 1 when it is gone, including when it
// never existed; 0 when it is still there.
[[nodiscard]] int RemoveFile(const std::string& path);

// Why the last file operation of this thread that answered 0 failed, in the system's words
// ("Permission denied", "Is a directory").
std::string LastFileErrorText();

// The identity of the file that `path` names, following symbolic links; empty when the path
// names nothing reachable.
std::optional<FileIdentity> GetFileIdentity(const std::string& path);

}  // namespace tovrel
