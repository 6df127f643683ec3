#pragma once
// Reading disk files through handles, for the path operations (Files.cpp) and the folder handle
// (FolderHandle.cpp) alike. Only the win32 implementations include this.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/LargeBuffer.h"

namespace tovrel {

// Opens the disk file at `path` for reading, letting others read, write, rename and delete it
// meanwhile (as a POSIX descriptor would), with the extra flags `flags`: with
// FILE_FLAG_OPEN_REPARSE_POINT a link at the path, and a placeholder whose content is elsewhere,
// are opened themselves and refused (any other reparse point is read as an ordinary file). Folders,
// pipes and devices give an invalid handle. *information receives what the system says of the file.
HANDLE OpenDiskFile(const std::string& path, DWORD flags, BY_HANDLE_FILE_INFORMATION* information);

// The file's size from what the system says of it.
uint64_t DiskFileSize(const BY_HANDLE_FILE_INFORMATION& information);

// Reads up to `length` bytes; fewer only at the end of the file. -1 on an error.
int64_t ReadFully(HANDLE file, uint8_t* into, size_t length);

// Reads the whole open file, first guessed to hold `expectedSize` bytes, into *contents followed
// by `zeroPadding` zero bytes. Answers 0, leaving *contents unchanged, on a read error, when the
// file holds more than `maxSize` bytes, and when its bytes do not fit in memory.
int ReadOpenDiskFile(HANDLE file, uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize,
                     std::vector<uint8_t>* contents);
int ReadOpenDiskFile(HANDLE file, uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize,
                     CZeroedBuffer* contents);

// Hands the open file to `visit` from its start to its end in pieces of `chunkSize` bytes.
int VisitOpenDiskFile(HANDLE file, size_t chunkSize,
                      const std::function<void(std::span<const uint8_t>)>& visit);

}  // namespace tovrel
