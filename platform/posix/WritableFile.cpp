#include "platform/WritableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FolderHandle.h"

namespace tovrel {

namespace {

int Descriptor(intptr_t handle) {
    return static_cast<int>(handle);
}

// The permission bits a new file asks for (the umask may narrow them).
mode_t CreationMode(FileAccess access) {
    return access == FileAccess::Ordinary ? 0644 : 0600;
}

// Creates `name` in the folder descriptor `folder` (or AT_FDCWD) and puts its descriptor in
// *handle.
CWritableFile::CreateResult CreateNewAt(int folder, const std::string& name, FileAccess access,
                                        intptr_t* handle) {
    // O_EXCL with O_CREAT fails on any existing name, a symbolic link included (dangling or
    // not), so nothing planted at the path is ever opened or written through. O_NOFOLLOW says
    // the same once more.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
    int descriptor;
    do {
        descriptor = openat(folder, name.c_str(), flags, CreationMode(access));
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return errno == EEXIST ? CWritableFile::CreateResult::NameTaken
                               : CWritableFile::CreateResult::Failed;
    }
    *handle = descriptor;
    return CWritableFile::CreateResult::Created;
}

}  // namespace

CWritableFile::~CWritableFile() {
    (void)Close();
}

CWritableFile::CreateResult CWritableFile::CreateExclusive(const std::string& path,
                                                           FileAccess access) {
    (void)Close();
    return CreateNewAt(AT_FDCWD, path, access, &handle_);
}

bool CWritableFile::OpenForAppend(const std::string& path) {
    (void)Close();
    // O_NOFOLLOW refuses a link at the path; a FIFO or device there is refused once opened
    // (O_NONBLOCK keeps a FIFO from holding the open up).
    const int flags =
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int descriptor;
    do {
        descriptor = open(path.c_str(), flags, CreationMode(FileAccess::Ordinary));
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return false;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return false;
    }
    handle_ = descriptor;
    return true;
}

CWritableFile::CreateResult CWritableFile::CreateExclusiveIn(const CFolderHandle& folder,
                                                             const std::string& name,
                                                             FileAccess access) {
    (void)Close();
    return CreateNewAt(Descriptor(folder.Handle()), name, access, &handle_);
}

int CWritableFile::Write(const uint8_t* bytes, size_t length) {
    if (!IsOpen()) return 0;
    size_t done = 0;
    while (done < length) {
        ssize_t wrote = write(Descriptor(handle_), bytes + done, length - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return 0;
        done += static_cast<size_t>(wrote);
    }
    return 1;
}

int CWritableFile::TakeAccessOf(const CFolderHandle& folder, const std::string& name) {
    if (!IsOpen()) return 0;
    struct stat status {};
    if (fstatat(Descriptor(folder.Handle()), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode)) {
        return 0;
    }
    // Owner first: changing the owner may clear set-user-id bits, which the mode then restores.
    // Failing to give the file away is expected for an unprivileged process.
    (void)!fchown(Descriptor(handle_), status.st_uid, status.st_gid);
    return fchmod(Descriptor(handle_), status.st_mode & 07777) == 0 ? 1 : 0;
}

int CWritableFile::Flush() {
    if (!IsOpen()) return 0;
    int answer;
    do {
        answer = fsync(Descriptor(handle_));
    } while (answer != 0 && errno == EINTR);
    return answer == 0 ? 1 : 0;
}

int CWritableFile::Close() {
    if (!IsOpen()) return 1;
    int descriptor = Descriptor(handle_);
    handle_ = kNoHandle;
    // On Linux the descriptor is released even when close reports EINTR; retrying could close
    // a descriptor another part of the program has just been given.
    return close(descriptor) == 0 || errno == EINTR ? 1 : 0;
}

}  // namespace tovrel
