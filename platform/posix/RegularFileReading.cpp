#include "platform/posix/RegularFileReading.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>
#include <stdexcept>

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
        errno = error;
        return -1;
    }
    return descriptor;
}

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

namespace {

template <typename Buffer>
int ReadOpenFileInto(int descriptor, uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize,
                     Buffer* contents) {
    if (expectedSize > maxSize) {
        errno = EFBIG;
        return 0;
    }
    try {
        Buffer bytes;
        auto readFully = [&](uint8_t* into, size_t length) {
            return ReadFully(descriptor, into, length);
        };
        if (!ReadToEnd(static_cast<size_t>(expectedSize), maxSize, &bytes, readFully)) return 0;
        bytes.resize(bytes.size() + zeroPadding, 0);
        *contents = std::move(bytes);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return 0;
    } catch (const std::length_error&) {
        errno = ENOMEM;
        return 0;
    }
    return 1;
}

}  // namespace

int ReadOpenFile(int descriptor, uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize,
                 std::vector<uint8_t>* contents) {
    return ReadOpenFileInto(descriptor, expectedSize, zeroPadding, maxSize, contents);
}

int ReadOpenFile(int descriptor, uint64_t expectedSize, size_t zeroPadding, uint64_t maxSize,
                 CZeroedBuffer* contents) {
    return ReadOpenFileInto(descriptor, expectedSize, zeroPadding, maxSize, contents);
}

int VisitOpenFile(int descriptor, size_t chunkSize,
                  const std::function<void(std::span<const uint8_t>)>& visit) {
    // Not zero-filled: a small file's pieces touch only the start of the buffer.
    const auto chunk = std::make_unique_for_overwrite<uint8_t[]>(chunkSize);
    for (;;) {
        ssize_t got = ReadFully(descriptor, chunk.get(), chunkSize);
        if (got < 0) return 0;
        if (got == 0) return 1;
        visit(std::span<const uint8_t>(chunk.get(), static_cast<size_t>(got)));
    }
}

}  // namespace tovrel
