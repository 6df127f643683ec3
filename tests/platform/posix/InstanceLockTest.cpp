#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/InstanceLock.h"
#include "platform/PrivateRuntimeFolder.h"
#include "support/ScratchFolder.h"

namespace tovrel {
namespace {

// Runs `check` in a child process and answers its exit status (-1 when it did not exit).
int InChildProcess(const std::function<int()>& check) {
    const pid_t child = fork();
    if (child == 0) _exit(check());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string UniqueName(const char* base) {
    return std::string(base) + "-" + std::to_string(getpid()) + ".EXE";
}

// What a second process sees: bit 1 the lock is held, bit 2 it cannot take it, bit 4 the
// other name is held.
int SecondProcessView(const std::string& name, const std::string& otherName) {
    std::unique_ptr<CInstanceLockProvider> locks = CreateSystemInstanceLockProvider();
    int view = locks->IsHeld(name) ? 1 : 0;
    if (locks->Acquire(name) == nullptr) view |= 2;
    if (locks->IsHeld(otherName)) view |= 4;
    return view;
}

TEST(InstanceLockTest, ASecondProcessOfTheSameNameIsRefusedUntilTheFirstEnds) {
    const std::string name = UniqueName("InstanceLockTest");
    const std::string otherName = UniqueName("InstanceLockTestOther");
    std::unique_ptr<CInstanceLockProvider> locks = CreateSystemInstanceLockProvider();
    std::unique_ptr<CInstanceLock> lock = locks->Acquire(name);
    ASSERT_NE(lock, nullptr);

    EXPECT_EQ(InChildProcess([&] { return SecondProcessView(name, otherName); }), 1 | 2);
    lock.reset();
    EXPECT_EQ(InChildProcess([&] { return SecondProcessView(name, otherName); }), 0);

    const std::optional<std::string> folder = PrivateRuntimeFolder();
    ASSERT_TRUE(folder.has_value());
    for (const std::string& used : {name, otherName}) unlink((*folder + used + ".lock").c_str());
}

// A lock file of `owner` at `path`, held by this process until the object goes.
class CPlantedLock {
  public:
    CPlantedLock(const std::string& path, uid_t owner) {
        fd_ = open(path.c_str(), O_RDWR | O_CREAT, 0666);
        EXPECT_GE(fd_, 0) << path;
        EXPECT_EQ(fchown(fd_, owner, owner), 0);
        EXPECT_EQ(fchmod(fd_, 0666), 0);
        EXPECT_EQ(flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~CPlantedLock() { close(fd_); }
    CPlantedLock(const CPlantedLock&) = delete;
    CPlantedLock& operator=(const CPlantedLock&) = delete;

  private:
    int fd_ = -1;
};

// As the unprivileged user `uid`, with $XDG_RUNTIME_DIR and $TMPDIR at `folder`: 0 when the
// lock `name` is free and can be taken (and then holds against another taker), else a code.
int TakeAsUser(uid_t uid, const std::string& folder, const std::string& name, bool expectRealLock) {
    if (setgid(uid) != 0 || setuid(uid) != 0) return 10;
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    setenv("TMPDIR", folder.c_str(), 1);
    std::unique_ptr<CInstanceLockProvider> locks = CreateSystemInstanceLockProvider();
    if (locks->IsHeld(name)) return 1;
    std::unique_ptr<CInstanceLock> lock = locks->Acquire(name);
    if (lock == nullptr) return 2;
    if (expectRealLock && !CreateSystemInstanceLockProvider()->IsHeld(name)) return 3;
    return 0;
}

TEST(InstanceLockTest, LocksPlantedByAnotherUserDoNotStopTheProgram) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
    const uid_t nobody = 65534;
    const std::string name = "Planted.EXE";
    CScratchFolder scratch;
    const std::string shared = scratch.Path();
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);

    // A world-writable runtime folder holding a lock that another user (root) holds: not used;
    // the program's own private folder in the temporary folder serves instead.
    CPlantedLock inShared(shared + name + ".lock", 0);
    EXPECT_EQ(InChildProcess([&] { return TakeAsUser(nobody, shared, name, true); }), 0);

    // The private folder itself planted by another user, with a held lock in it: the program
    // still runs (without a lock).
    const std::string ownFolder = shared + "tovrel-" + std::to_string(nobody);
    std::filesystem::remove_all(ownFolder);
    ASSERT_EQ(mkdir(ownFolder.c_str(), 0777), 0);
    ASSERT_EQ(chmod(ownFolder.c_str(), 0777), 0);
    CPlantedLock inOwnFolder(ownFolder + "/" + name + ".lock", 0);
    EXPECT_EQ(InChildProcess([&] { return TakeAsUser(nobody, shared, name, false); }), 0);
}

}  // namespace
}  // namespace tovrel
