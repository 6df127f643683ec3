/*
 * Holds one regular file open by its descriptor and reads byte ranges from it. Both ways of
 * opening first close what was held, then keep the descriptor, size and link count that one
 * OpenRegularFileAt call gave. ReadAt checks its range against that kept size, so bytes appended
 * after opening stay out of reach.
 */
#include "platform/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/FolderHandle.h"
#include "platform/posix/RegularFileReading.h"

namespace tovrel {

CReadOnlyFile::~CReadOnlyFile() {
    Close();
}

void CReadOnlyFile::Close() {
    if (IsOpen()) close(static_cast<int>(handle_));
    handle_ = kNoHandle;
    size_ = 0;
    names_ = 0;
}

int CReadOnlyFile::OpenIn(const CFolderHandle& folder, const std::string& name) {
    Close();
    if (!folder.IsOpen()) return 0;
    struct stat status {};
    // O_NOFOLLOW refuses a symbolic link at `name`; Open passes no such flag and follows links.
    const int descriptor =
        OpenRegularFileAt(static_cast<int>(folder.Handle()), name, O_NOFOLLOW, &status);
    if (descriptor < 0) return 0;
    handle_ = descriptor;
    size_ = static_cast<uint64_t>(status.st_size);
    names_ = static_cast<uint64_t>(status.st_nlink);
    return 1;
}

int CReadOnlyFile::Open(const std::string& path) {
    Close();
    struct stat status {};
    const int descriptor = OpenRegularFileAt(AT_FDCWD, path, 0, &status);
    if (descriptor < 0) return 0;
    handle_ = descriptor;
    size_ = static_cast<uint64_t>(status.st_size);
    names_ = static_cast<uint64_t>(status.st_nlink);
    return 1;
}

int CReadOnlyFile::ReadAt(uint64_t offset, size_t length, std::vector<uint8_t>* bytes) const {
    // The offset is tested first so that the subtraction cannot wrap. With a size of 10 and an
    // offset of 8, a length of 2 passes and 3 is refused.
    if (!IsOpen() || offset > size_ || length > size_ - offset) return 0;
    try {
        // Filled apart from *bytes, which therefore stays unchanged when a read fails.
        std::vector<uint8_t> read(length);
        size_t done = 0;
        while (done < length) {
            const ssize_t got = pread(static_cast<int>(handle_), read.data() + done, length - done,
                                      static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return 0;  // an error, or the file shrank since it was opened
            done += static_cast<size_t>(got);
        }
        *bytes = std::move(read);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return 0;
    }
    return 1;
}

}  // namespace tovrel
