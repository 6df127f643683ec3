// A file that a program holds open without letting it be deleted (as the system holds a font it
// has loaded) cannot be replaced until the system restarts: its replacement is registered for
// the restart instead.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "platform/FolderHandle.h"
#include "platform/FolderListing.h"
#include "platform/NewFile.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/win32/HeldFile.h"
#include "support/win32/PendingRenames.h"
#include "support/win32/RenameRegistrationRefusal.h"

namespace tovrel {

namespace {

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<uint8_t> kNew = {'n', 'e', 'w', '!'};

TEST(RenameAtRestartWin32Test, RegisteredOnlyWhenTheTargetIsHeldWithoutDeleteSharing) {
    const struct {
        const char* name;
        bool held;
        DWORD share;
        bool registered;
    } cases[] = {
        {"not held", false, 0, false},
        {"held, everything shared", true, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
         false},
        {"held, shared for reading", true, FILE_SHARE_READ, true},
        {"held, shared for reading and writing", true, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        CScratchFolder scratch;
        WriteTestFile(scratch.File("フォント.otf"), kOld);
        WriteTestFile(scratch.File("new"), kNew);
        CPendingRenames pending;
        const size_t before = pending.NameCount();
        CFolderHandle folder;
        ASSERT_EQ(folder.OpenFolder(scratch.Path()), 1);
        {
            std::optional<CHeldFile> holder;
            if (each.held) holder.emplace(scratch.File("フォント.otf"), each.share);
            EXPECT_EQ(folder.RenameAtRestartWhenInUse("new", "フォント.otf"),
                      each.registered ? 1 : 0);
        }
        EXPECT_EQ(pending.Holds(scratch.File("new"), scratch.File("フォント.otf")),
                  each.registered);
        EXPECT_EQ(pending.NameCount(), before + (each.registered ? 2 : 0));
        // Nothing is renamed before the restart.
        EXPECT_EQ(ReadTestFile(scratch.File("フォント.otf")), kOld);
        EXPECT_EQ(ReadTestFile(scratch.File("new")), kNew);
    }
}

// Writes a new file beside `target` that cannot replace it now, and answers what
// ReplaceTargetAtRestart answers then, and the new file's path in *besidePath.
int ReplaceAtRestart(const std::string& target, std::string* besidePath) {
    CNewFile file;
    EXPECT_EQ(file.CreateBeside(target, FileAccess::Ordinary), 1);
    EXPECT_EQ(file.Write(kNew), 1);
    EXPECT_EQ(file.ReplaceTarget(), 0);
    *besidePath = file.Path();
    return file.ReplaceTargetAtRestart();
}

TEST(RenameAtRestartWin32Test, NewFileWaitsBesideAHeldTargetOnlyWhenRegistered) {
    CScratchFolder scratch;
    const std::string target = scratch.File("Font.otf");
    WriteTestFile(target, kOld);
    CPendingRenames pending;
    std::string besidePath;
    {
        CHeldFile holder(target, FILE_SHARE_READ);
        ASSERT_TRUE(holder.IsOpen());
        EXPECT_EQ(ReplaceAtRestart(target, &besidePath), 1);
    }
    EXPECT_TRUE(pending.Holds(besidePath, target));
    EXPECT_EQ(ReadTestFile(besidePath), kNew);  // kept when the object went
    EXPECT_EQ(ReadTestFile(target), kOld);
}

TEST(RenameAtRestartWin32Test, TargetThatFailsForAnotherReasonIsNotRegisteredAndNothingStays) {
    CScratchFolder scratch;
    const std::string target = scratch.File("Font.otf");
    MakeTestFolder(target);  // a folder is never replaced by a file
    CPendingRenames pending;
    const size_t before = pending.NameCount();
    std::string besidePath;
    EXPECT_EQ(ReplaceAtRestart(target, &besidePath), 0);
    EXPECT_EQ(pending.NameCount(), before);
    EXPECT_EQ(ListFolder(scratch.Path()), (std::vector<FolderEntry>{{"Font.otf", true}}));
}

TEST(RenameAtRestartWin32Test, RefusedRegistrationLeavesNothingBehind) {
    CScratchFolder scratch;
    const std::string target = scratch.File("Font.otf");
    WriteTestFile(target, kOld);
    CPendingRenames pending;
    const size_t before = pending.NameCount();
    {
        CRenameRegistrationRefusal refusal;
        ASSERT_TRUE(refusal.IsActive());
        CHeldFile holder(target, FILE_SHARE_READ);
        std::string besidePath;
        EXPECT_EQ(ReplaceAtRestart(target, &besidePath), 0);
    }
    EXPECT_EQ(pending.NameCount(), before);
    EXPECT_EQ(ReadTestFile(target), kOld);
    EXPECT_EQ(ListFolder(scratch.Path()), (std::vector<FolderEntry>{{"Font.otf", false}}));
}

}  // namespace

}  // namespace tovrel
