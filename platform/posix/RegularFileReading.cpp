/*
 * Opens regular files by descriptor and reads them through, whole or in pieces. OpenRegularFileAt
 * checks the type on the descriptor it has opened, not on the name, so the file checked is the
 * file read. The two ReadOpenFile forms and VisitOpenFile leave sizes and buffers to the shared
 * routines of ReadToEnd.h and give them ReadFully as the source of bytes.
 */
#include "platform/posix/RegularFileReading.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ReadToEnd.h"

namespace tovrel {

int OpenRegularFileAt(int folder, const std::string& name, int flags, struct stat* status) {
    // O_NONBLOCK keeps a pipe planted at the name from blocking the open; it is refused below.
    int descriptor;
    do {
        descriptor =
            openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | flags);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return -1;
    const bool known = fstat(descriptor, status) == 0;
    if (!known || !S_ISREG(status->st_mode)) {
        // A folder, a pipe or a device at the name: say so, as the system would.
        const int error = !known ? errno : S_ISDIR(status->st_mode) ? EISDIR : EINVAL;
        close(descriptor);
        // Set after close, which may change errno itself.
        errno = error;
        return -1;
    }
    return descriptor;
}

// One read may give fewer bytes than asked, so this goes on until `length` is reached or a read
// gives 0. An error after some bytes still answers -1, and the bytes already in `into` are not
// counted.
ssize_t ReadFully(int descriptor, uint8_t* into, size_t length) {
    size_t done = 0;
    while (done < length) {
        ssize_t got = read(descriptor, into + done, length - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

int ReadOpenFile(int descriptor, uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize,
                 std::vector<uint8_t>* contents) {
    return ReadOpenFileWhole(
        expectedSize, zeroPadding, maxSize, contents,
        [&](uint8_t* into, size_t length) { return ReadFully(descriptor, into, length); });
}

int ReadOpenFile(int descriptor, uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize,
                 CZeroedBuffer* contents) {
    return ReadOpenFileWhole(
        expectedSize, zeroPadding, maxSize, contents,
        [&](uint8_t* into, size_t length) { return ReadFully(descriptor, into, length); });
}

// ReadFully fills each request as far as the file goes, so a short answer to the shared routine
// means the end of the file.
int VisitOpenFile(int descriptor, size_t chunkSize,
                  const std::function<void(std::span<const uint8_t>)>& visit) {
    return VisitOpenFileInPieces(chunkSize, visit, [&](uint8_t* into, size_t length) {
        return ReadFully(descriptor, into, length);
    });
}

}  // namespace tovrel
