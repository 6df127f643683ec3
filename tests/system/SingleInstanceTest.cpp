/*
 * Checks that the program's lock is named after its own file, and that a second copy under the
 * same name is refused for as long as the first holds the lock.
 */
#include <gtest/gtest.h>

#include "support/FakeSystem.h"
#include "system/SingleInstance.h"

namespace tovrel {
namespace {

TEST(SingleInstanceTest, LockNameIsTheFileStemWithUpperCaseExe) {
    // Just the last extension is replaced, so font.update.exe keeps "font.update", and a dot in a
    // folder name does not count.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/tovrel/Update.exe", "Update.EXE"},
        {"/opt/tovrel/Update.EXE", "Update.EXE"},
        {"/usr/local/bin/tovrel", "tovrel.EXE"},
        {"/a/b.c/font.update.exe", "font.update.EXE"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(InstanceMutexName(path), name) << path;
}

TEST(SingleInstanceTest, SecondCopyOfOneNameIsRefusedAnotherNameRuns) {
    CFakeInstanceLocks locks;
    EXPECT_FALSE(IsAnotherInstanceRunning(locks, "Update.EXE"));
    std::unique_ptr<CInstanceLock> first = CreateInstanceMutex(locks, "Update.EXE");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsAnotherInstanceRunning(locks, "Update.EXE"));
    EXPECT_EQ(CreateInstanceMutex(locks, "Update.EXE"), nullptr);
    EXPECT_FALSE(IsAnotherInstanceRunning(locks, "Other.EXE"));
    // Destroying the lock object frees the name for the next copy.
    first.reset();
    EXPECT_FALSE(IsAnotherInstanceRunning(locks, "Update.EXE"));
}

}  // namespace
}  // namespace tovrel
