#pragma once
// Reading regular files through descriptors, for the path operations (Files.cpp) and the folder
// handle (FolderHandle.cpp) alike.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/LargeBuffer.h"

namespace tovrel {

// Opens `name` for reading, relative to the folder descriptor `folder` (or AT_FDCWD), with the
// extra open flags `flags` (O_NOFOLLOW: never through a symbolic link). Answers the descriptor
// and the file's status in *status, or -1 with errno when it cannot be opened or is no regular
// file (EISDIR for a folder, EINVAL for a pipe or a device, ELOOP for a link O_NOFOLLOW refuses).
int OpenRegularFileAt(int folder, const std::string& name, int flags, struct stat* status);

// Reads up to `length` bytes; fewer only at the end of the file. -1 on an error.
ssize_t ReadFully(int descriptor, uint8_t* into, size_t length);

// Reads the whole open file, first guessed to hold `expectedSize` bytes, into *contents followed
// by `zeroPadding` zero bytes. Answers 0, leaving *contents unchanged, on a read error, with
// errno EFBIG when the file holds more than `maxSize` bytes, and ENOMEM when its bytes do not fit
// in memory.
int ReadOpenFile(int descriptor, uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize,
                 std::vector<uint8_t>* contents);
int ReadOpenFile(int descriptor, uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize,
                 CZeroedBuffer* contents);

// Hands the open file to `visit` from its start to its end in pieces of `chunkSize` bytes.
int VisitOpenFile(int descriptor, size_t chunkSize,
                  const std::function<void(std::span<const uint8_t>)>& visit);

}  // namespace tovrel
