/*
 * Lists the running system's drives and checks that "/" is among them as a fixed drive and that
 * each root ends in a slash.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/DriveProvider.h"

namespace tovrel {

namespace {

TEST(SystemDriveProviderTest, RunningSystemHasItsRootAsFixedDrive) {
    std::optional<std::vector<DriveRoot>> drives = CreateSystemDriveProvider()->ListDrives();
    ASSERT_TRUE(drives.has_value());
    auto root = std::find_if(drives->begin(), drives->end(),
                             [](const DriveRoot& drive) { return drive.root == "/"; });
    // Stops here when "/" is absent, since the iterator is dereferenced next.
    ASSERT_NE(root, drives->end());
    EXPECT_EQ(root->type, kDriveFixed);
    for (const DriveRoot& drive : *drives) {
        SCOPED_TRACE(drive.root);
        EXPECT_TRUE(drive.root.ends_with('/'));
        if (drive.root == "/proc/") {
            EXPECT_NE(drive.type, kDriveFixed);
        }
    }
}

}  // namespace

}  // namespace tovrel
