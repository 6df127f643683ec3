#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/PrivateRuntimeFolder.h"
#include "platform/posix/DescriptorCloser.h"

namespace tovrel {

namespace {

// An open lock file; closing it releases any lock on it.
class CLockFile {
  public:
    explicit CLockFile(int fd) : fd_(fd), closer_(fd) {}

    // True when the file is a regular file of the running user, not one planted by another.
    bool IsOwnRegularFile() const {
        struct stat info {};
        return fd_ >= 0 && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) &&
               info.st_uid == geteuid();
    }

    // Takes the exclusive lock without waiting: 1 taken, 0 held by another process, -1 error.
    int TryLock() const {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return 1;
        return errno == EWOULDBLOCK ? 0 : -1;
    }

  private:
    int fd_;
    CDescriptorCloser closer_;
};

// The lock file held open while the lock is held.
class CHeldFileLock : public CInstanceLock {
  public:
    explicit CHeldFileLock(int fd) : file(fd) {}
    CLockFile file;
};

// Stands in for a lock where none can be made.
class CNoLock : public CInstanceLock {};

class CFileInstanceLockProvider : public CInstanceLockProvider {
  public:
    bool IsHeld(const std::string& name) const override {
        std::optional<std::string> path = LockPath(name);
        if (!path) return false;
        CLockFile file(open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
        // The probe takes the lock itself for a moment: of two copies that start together,
        // one may see the other's probe, but never both each other's.
        return file.IsOwnRegularFile() && file.TryLock() == 0;
    }

    std::unique_ptr<CInstanceLock> Acquire(const std::string& name) override {
        std::optional<std::string> path = LockPath(name);
        if (!path) return std::make_unique<CNoLock>();
        auto lock = std::make_unique<CHeldFileLock>(
            open(path->c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
        if (!lock->file.IsOwnRegularFile()) return std::make_unique<CNoLock>();
        const int taken = lock->file.TryLock();
        if (taken == 0) return nullptr;
        if (taken < 0) return std::make_unique<CNoLock>();
        return lock;
    }

  private:
    // "<private folder><name>.lock"; nothing when there is no private folder or `name` is not
    // a plain file name.
    static std::optional<std::string> LockPath(const std::string& name) {
        std::optional<std::string> folder = PrivateRuntimeFolder();
        if (!folder || name.empty() || name.find('/') != std::string::npos) return std::nullopt;
        return *folder + name + ".lock";
    }
};

}  // namespace

std::unique_ptr<CInstanceLockProvider> CreateSystemInstanceLockProvider() {
    return std::make_unique<CFileInstanceLockProvider>();
}

}  // namespace tovrel
