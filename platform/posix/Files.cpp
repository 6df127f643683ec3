/*
 * Reads, renames, removes and identifies files by path, reporting most results as 1 or 0. The
 * reading functions share one course: open the path as a regular file, let a scope object own the
 * descriptor, then pass it to a shared helper. Failures leave their reason in errno, which
 * LastFileErrorText turns into words, so it has to be asked before another system call overwrites
 * it.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/posix/DescriptorCloser.h"
#include "platform/posix/RegularFileReading.h"

namespace tovrel {

namespace {

// A signal can interrupt open before it finishes, so EINTR means try again; any other failure is
// returned as a negative descriptor with errno set.
int OpenRetrying(const char* path, int flags) {
    int descriptor;
    do {
        descriptor = open(path, flags);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// One body for both buffer types of the public overloads. The size found at opening is handed on
// to ReadOpenFile together with the caller's limit.
template <typename Buffer>
int ReadWholeFileInto(const std::string& path, Buffer* contents, size_t zeroPadding,
                      uint64_t maxSize) {
    struct stat status {};
    int descriptor = OpenRegularFileAt(AT_FDCWD, path, 0, &status);
    if (descriptor < 0) return 0;
    CDescriptorCloser closer(descriptor);
    return ReadOpenFile(descriptor, static_cast<uint64_t>(status.st_size), zeroPadding, maxSize,
                        contents);
}

}  // namespace

int ReadWholeFile(const std::string& path, std::vector<uint8_t>* contents, size_t zeroPadding,
                  uint64_t maxSize) {
    return ReadWholeFileInto(path, contents, zeroPadding, maxSize);
}

int ReadWholeFile(const std::string& path, CZeroedBuffer* contents, size_t zeroPadding,
                  uint64_t maxSize) {
    return ReadWholeFileInto(path, contents, zeroPadding, maxSize);
}

int ReadFileStart(const std::string& path, size_t count, std::vector<uint8_t>* start,
                  uint64_t* size) {
    struct stat status {};
    int descriptor = OpenRegularFileAt(AT_FDCWD, path, 0, &status);
    if (descriptor < 0) return 0;
    CDescriptorCloser closer(descriptor);
    const uint64_t fileSize = static_cast<uint64_t>(status.st_size);
    // Allocates no more than the file holds: a count of 4096 on a 100-byte file asks for 100
    // bytes.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min<uint64_t>(count, fileSize)));
    ssize_t got = ReadFully(descriptor, bytes.data(), bytes.size());
    if (got < 0) return 0;
    // Fewer bytes may arrive than were asked for, so the unread tail is cut off. Both outputs are
    // set only after this, which leaves them untouched on failure.
    bytes.resize(static_cast<size_t>(got));
    *start = std::move(bytes);
    *size = fileSize;
    return 1;
}

int ReadFileInChunks(const std::string& path, size_t chunkSize,
                     const std::function<void(std::span<const uint8_t>)>& visit) {
    struct stat status {};
    int descriptor = OpenRegularFileAt(AT_FDCWD, path, 0, &status);
    if (descriptor < 0) return 0;
    CDescriptorCloser closer(descriptor);
    return VisitOpenFile(descriptor, chunkSize, visit);
}

int RenameReplacing(const std::string& from, const std::string& to) {
    if (rename(from.c_str(), to.c_str()) != 0) return 0;
    // The rename is durable only once the folder's entry is on disk. The file itself is in
    // place already, so a folder that cannot be flushed does not undo the replacement.
    std::string::size_type slash = to.rfind('/');
    // The slash is kept so that "/b" gives "/" and not an empty name; a bare "b" gives the current
    // folder.
    std::string folder = slash == std::string::npos ? "." : to.substr(0, slash + 1);
    int descriptor = OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        CDescriptorCloser closer(descriptor);
        fsync(descriptor);
    }
    return 1;
}

// A file that is already gone counts as removed.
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
