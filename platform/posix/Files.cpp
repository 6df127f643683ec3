#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/ReadToEnd.h"
#include "platform/posix/DescriptorCloser.h"

namespace tovrel {

namespace {

int OpenRetrying(const char* path, int flags) {
    int descriptor;
    do {
        descriptor = open(path, flags);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// Reads up to `length` bytes; fewer only at the end of the file. -1 on an error.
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

// Opens the regular file at `path` for reading; -1 when it cannot be opened or is something
// else. *size receives its size as the system reports it.
int OpenRegularFile(const std::string& path, size_t* size) {
    // O_NONBLOCK keeps a pipe planted at the path from blocking the open; it is refused below.
    int descriptor = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) return -1;
    struct stat status {};
    const bool known = fstat(descriptor, &status) == 0;
    if (!known || !S_ISREG(status.st_mode)) {
        // A folder, a pipe or a device at the path: say so, as the system would.
        const int error = !known ? errno : S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        close(descriptor);
        errno = error;
        return -1;
    }
    *size = static_cast<size_t>(status.st_size);
    return descriptor;
}

}  // namespace

int ReadWholeFile(const std::string& path, std::vector<uint8_t>* contents, size_t zeroPadding,
                  uint64_t maxSize) {
    size_t size = 0;
    int descriptor = OpenRegularFile(path, &size);
    if (descriptor < 0) return 0;
    CDescriptorCloser closer(descriptor);
    if (size > maxSize) {
        errno = EFBIG;
        return 0;
    }
    try {
        std::vector<uint8_t> bytes;
        auto readFully = [&](uint8_t* into, size_t length) {
            return ReadFully(descriptor, into, length);
        };
        if (!ReadToEnd(size, maxSize, &bytes, readFully)) return 0;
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

int ReadFileStart(const std::string& path, size_t count, std::vector<uint8_t>* start,
                  uint64_t* size) {
    size_t fileSize = 0;
    int descriptor = OpenRegularFile(path, &fileSize);
    if (descriptor < 0) return 0;
    CDescriptorCloser closer(descriptor);
    std::vector<uint8_t> bytes(std::min(count, fileSize));
    ssize_t got = ReadFully(descriptor, bytes.data(), bytes.size());
    if (got < 0) return 0;
    bytes.resize(static_cast<size_t>(got));
    *start = std::move(bytes);
    *size = fileSize;
    return 1;
}

int ReadFileInChunks(const std::string& path, size_t chunkSize,
                     const std::function<void(std::span<const uint8_t>)>& visit) {
    size_t size = 0;
    int descriptor = OpenRegularFile(path, &size);
    if (descriptor < 0) return 0;
    CDescriptorCloser closer(descriptor);
    std::vector<uint8_t> chunk(chunkSize);
    for (;;) {
        ssize_t got = ReadFully(descriptor, chunk.data(), chunk.size());
        if (got < 0) return 0;
        if (got == 0) return 1;
        visit(std::span<const uint8_t>(chunk.data(), static_cast<size_t>(got)));
    }
}

int RenameReplacing(const std::string& from, const std::string& to) {
    if (rename(from.c_str(), to.c_str()) != 0) return 0;
    // The rename is durable only once the folder's entry is on disk. The file itself is in
    // place already, so a folder that cannot be flushed does not undo the replacement.
    std::string::size_type slash = to.rfind('/');
    std::string folder = slash == std::string::npos ? "." : to.substr(0, slash + 1);
    int descriptor = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        CDescriptorCloser closer(descriptor);
        fsync(descriptor);
    }
    return 1;
}

int RemoveFile(const std::string& path) {
    return unlink(path.c_str()) == 0 || errno == ENOENT ? 1 : 0;
}

std::string LastFileErrorText() {
    return std::strerror(errno);
}

std::optional<FileIdentity> GetFileIdentity(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

}  // namespace tovrel
