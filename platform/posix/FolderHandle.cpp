/*
 * Keeps a folder open by descriptor and works on names relative to it, so that renaming or
 * replacing the folder's path later does not send the work elsewhere. One of the opening methods
 * has to succeed first, and each of them begins by closing what was held before. Processes that
 * share a folder coordinate through flock: users hold a shared lock, while removal needs the
 * exclusive one, which is granted only when no other open handle has a lock.
 */
#include "platform/FolderHandle.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/DescriptorCloser.h"
#include "platform/posix/RegularFileReading.h"

namespace tovrel {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// The caller's flags are added to the common ones: O_NOFOLLOW makes a link in the last component
// fail, while 0 lets it be followed.
int OpenFolderAt(int folder, const std::string& name, int flags) {
    int descriptor;
    do {
        descriptor = openat(folder, name.c_str(), kFolderFlags | flags);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// One component at a time, each opened inside the one before and never through a link.
int OpenFolderByComponents(const std::string& folderPath) {
    // An absolute path is walked from the root and a relative one from the current folder. With
    // "/a//b" the walk opens "a", meets an empty component between the slashes and skips it, then
    // opens "b".
    const bool absolute = folderPath.starts_with('/');
    int folder = OpenFolderAt(AT_FDCWD, absolute ? "/" : ".", 0);
    size_t start = absolute ? 1 : 0;
    while (folder >= 0 && start < folderPath.size()) {
        size_t end = folderPath.find('/', start);
        if (end == std::string::npos) end = folderPath.size();
        const std::string component = folderPath.substr(start, end - start);
        start = end + 1;
        if (component.empty() || component == ".") continue;
        const int next = OpenFolderAt(folder, component, O_NOFOLLOW);
        // The parent is needed only until its child is open. Closing it here keeps one descriptor
        // at a time, and a failed open leaves a negative value that ends the loop.
        close(folder);
        folder = next;
    }
    return folder;
}

// The whole path in one call, the kernel refusing every symbolic link on the way; -1 with errno
// ENOSYS where the kernel (or a sandbox) does not offer the call.
int OpenFolderWithoutLinks(const std::string& folderPath) {
    open_how how{};
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_NO_SYMLINKS;
    long descriptor;
    do {
        descriptor = syscall(SYS_openat2, AT_FDCWD, folderPath.c_str(), &how, sizeof how);
    } while (descriptor < 0 && errno == EINTR);
    // Some sandboxes answer EPERM instead of ENOSYS for a call they block, so both lead to the
    // walk by components. Other errors, such as ELOOP for a link, are final.
    if (descriptor < 0 && (errno == ENOSYS || errno == EPERM)) {
        return OpenFolderByComponents(folderPath);
    }
    return static_cast<int>(descriptor);
}

}  // namespace

CFolderHandle::~CFolderHandle() {
    Close();
}

// Closing the descriptor also drops the flock taken through it. Calling this on a closed handle is
// harmless, as the fields just return to their empty state.
void CFolderHandle::Close() {
    if (IsOpen()) close(static_cast<int>(handle_));
    handle_ = kNoHandle;
    fileName_.clear();
    folderPath_.clear();
}

// Splits "/a/b.ttf" into the folder "/a/" and the name "b.ttf"; a bare "b.ttf" gives an empty
// folder, which OpenFolder opens as the current one. Paths ending in a slash, "." or ".." name no
// file and fail.
int CFolderHandle::OpenFolderOf(const std::string& path, PathLinks links) {
    Close();
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return 0;
    if (!OpenFolder(slash == std::string::npos ? "" : path.substr(0, slash + 1), links)) return 0;
    // Set only now because OpenFolder calls Close, which clears the name.
    fileName_ = std::move(name);
    return 1;
}

int CFolderHandle::OpenFolder(const std::string& folderPath, PathLinks links) {
    Close();
    const std::string opened = folderPath.empty() ? "." : folderPath;
    const int folder = links == PathLinks::Refused ? OpenFolderWithoutLinks(opened)
                                                   : OpenFolderAt(AT_FDCWD, opened, 0);
    if (folder < 0) return 0;
    handle_ = folder;
    folderPath_ = folderPath;
    // The stored path is either empty or ends with a slash, so a name can be appended directly, as
    // OpenSubfolder does.
    if (!folderPath_.empty() && !folderPath_.ends_with('/')) folderPath_ += '/';
    return 1;
}

// The name must be a single component, which keeps the result directly inside the parent. The
// parent has to be another object, since this one is closed before the parent is used.
int CFolderHandle::OpenSubfolder(const CFolderHandle& parent, const std::string& name) {
    Close();
    if (!parent.IsOpen() || name.empty() || name == "." || name == ".." ||
        name.find('/') != std::string::npos) {
        return 0;
    }
    const int folder = OpenFolderAt(static_cast<int>(parent.handle_), name, O_NOFOLLOW);
    if (folder < 0) return 0;
    handle_ = folder;
    folderPath_ = parent.folderPath_ + name + '/';
    return 1;
}

template <typename Buffer>
int CFolderHandle::ReadWholeFileInto(const std::string& name, Buffer* contents, size_t zeroPadding,
                                     uint64_t maxSize, uint64_t* names) const {
    struct stat status {};
    const int descriptor = OpenRegularFileAt(static_cast<int>(handle_), name, O_NOFOLLOW, &status);
    if (descriptor < 0) return 0;
    CDescriptorCloser closer(descriptor);
    // The link count is handed out only after a complete read, and comes from the status of the
    // very descriptor that was read.
    if (!ReadOpenFile(descriptor, static_cast<uint64_t>(status.st_size), zeroPadding, maxSize,
                      contents)) {
        return 0;
    }
    *names = static_cast<uint64_t>(status.st_nlink);
    return 1;
}

int CFolderHandle::ReadWholeFile(const std::string& name, std::vector<uint8_t>* contents,
                                 size_t zeroPadding, uint64_t maxSize, uint64_t* names) const {
    return ReadWholeFileInto(name, contents, zeroPadding, maxSize, names);
}

int CFolderHandle::ReadWholeFile(const std::string& name, CZeroedBuffer* contents,
                                 size_t zeroPadding, uint64_t maxSize, uint64_t* names) const {
    return ReadWholeFileInto(name, contents, zeroPadding, maxSize, names);
}

int CFolderHandle::ReadFileInChunks(
    const std::string& name, size_t chunkSize,
    const std::function<void(std::span<const uint8_t>)>& visit) const {
    struct stat status {};
    const int descriptor = OpenRegularFileAt(static_cast<int>(handle_), name, O_NOFOLLOW, &status);
    if (descriptor < 0) return 0;
    CDescriptorCloser closer(descriptor);
    return VisitOpenFile(descriptor, chunkSize, visit);
}

int CFolderHandle::RenameReplacing(const std::string& from, const std::string& to) const {
    const int folder = static_cast<int>(handle_);
    if (renameat(folder, from.c_str(), folder, to.c_str()) != 0) return 0;
    // The rename is durable once the folder's entries are on disk. The file itself is in place
    // already, so a folder that cannot be flushed does not undo the replacement.
    (void)fsync(folder);
    return 1;
}

// Always reports failure: no rename is put off until a restart here.
int CFolderHandle::RenameAtRestart(const std::string&, const std::string&) const {
    return 0;
}

int CFolderHandle::RemoveFile(const std::string& name) const {
    return unlinkat(static_cast<int>(handle_), name.c_str(), 0) == 0 || errno == ENOENT ? 1 : 0;
}

// mkdirat fails for any existing name, so success means that this call made the folder. Mode 0700
// gives group and others no access.
int CFolderHandle::CreateOwnerOnlySubfolder(const std::string& name) const {
    return IsOpen() && mkdirat(static_cast<int>(handle_), name.c_str(), 0700) == 0 ? 1 : 0;
}

int CFolderHandle::RemoveEmptySubfolder(const std::string& name) const {
    return unlinkat(static_cast<int>(handle_), name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT
               ? 1
               : 0;
}

// The order matters: the handle stays open during the removal, so a lock from TakeForRemoval still
// keeps other processes from marking the folder in use. The handle is closed even when the removal
// fails.
int CFolderHandle::CloseAndRemove(const CFolderHandle& parent, const std::string& name) {
    const int removed = parent.RemoveEmptySubfolder(name);
    Close();
    return removed;
}

bool CFolderHandle::IsGuardedFromOthers() const {
    struct stat status {};
    if (!IsOpen() || fstat(static_cast<int>(handle_), &status) != 0) return false;
    const bool ownOrAdministrators = status.st_uid == 0 || status.st_uid == geteuid();
    const bool othersWrite = (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    // The sticky bit lets only an entry's owner, the folder's owner or the administrator rename or
    // remove it. A root-owned folder with mode 1777 therefore passes, while the same folder with
    // 0777 does not.
    return ownOrAdministrators && (!othersWrite || (status.st_mode & S_ISVTX) != 0);
}

// Waits while another process holds the exclusive lock. The shared lock lasts until the handle is
// closed.
int CFolderHandle::MarkInUse() {
    int result;
    do {
        result = flock(static_cast<int>(handle_), LOCK_SH);
    } while (result != 0 && errno == EINTR);
    // A process that took the folder for removal first has removed it by the time the lock is
    // granted.
    struct stat status {};
    return result == 0 && fstat(static_cast<int>(handle_), &status) == 0 && status.st_nlink > 0 ? 1
                                                                                                : 0;
}

// Does not wait: false means that the handle is closed, the folder is in use elsewhere or the lock
// failed.
bool CFolderHandle::TakeForRemoval() {
    return IsOpen() && flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB) == 0;
}

std::optional<CFolderHandle::FileFacts> CFolderHandle::DescribeFile(const std::string& name) const {
    struct stat status {};
    // A link is described as itself, so it does not count as a regular file even when it points to
    // one.
    if (fstatat(static_cast<int>(handle_), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return FileFacts{S_ISREG(status.st_mode), status.st_uid == geteuid(),
                     static_cast<int64_t>(status.st_mtime)};
}

}  // namespace tovrel
