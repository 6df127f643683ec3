// A file that a program holds open without letting it be deleted (as the system holds a font it
// has loaded) cannot be replaced until the system restarts: its replacement is registered for
// the restart instead.

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "platform/FolderHandle.h"
#include "platform/FolderListing.h"
#include "platform/NewFile.h"
#include "platform/ReplaceCalls.h"
#include "platform/win32/PendingRenames.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/win32/HeldFile.h"
#include "support/win32/PendingRenames.h"
#include "support/win32/RenameRegistrationRefusal.h"

namespace tovrel {

namespace {

const std::vector<uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<uint8_t> kNew = {'n', 'e', 'w', '!'};

// What Wine answers for a real handle; the other answers of Windows are in the table of
// HeldFileReplacementTest and of the engine's HeldFontReplacementTest.
TEST(RenameAtRestartWin32Test, RegisteredOnlyWhenTheTargetIsHeld) {
    const struct {
        const char* name;
        bool held;
        DWORD share;
        bool registered;
    } cases[] = {
        {"not held", false, 0, false},
        // A file open under any handle is not replaced by a rename, even when the handle lets
        // others delete it: Wine answers access denied.
        {"held, everything shared", true, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
         true},
        {"held, shared for reading", true, FILE_SHARE_READ, true},
        {"held, shared for reading and writing", true, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        CScratchFolder scratch;
        const std::string target = scratch.File("フォント.otf");
        WriteTestFile(target, kOld);
        CPendingRenames pending;
        const size_t before = pending.NameCount();
        std::string besidePath;
        {
            std::optional<CHeldFile> holder;
            if (each.held) holder.emplace(target, each.share);
            CNewFile file;
            ASSERT_EQ(file.CreateBeside(target, FileAccess::Ordinary), 1);
            ASSERT_EQ(file.Write(kNew), 1);
            besidePath = file.Path();
            EXPECT_EQ(file.ReplaceTarget(), each.registered ? 0 : 1);
            EXPECT_EQ(file.IsTargetHeld(), each.registered);
            EXPECT_EQ(file.ReplaceTargetAtRestart(), each.registered ? 1 : 0);
        }
        EXPECT_EQ(pending.Holds(besidePath, target), each.registered);
        EXPECT_EQ(pending.NameCount(), before + (each.registered ? 2 : 0));
        // A held file is renamed only at the restart.
        EXPECT_EQ(ReadTestFile(target), each.registered ? kOld : kNew);
        EXPECT_EQ(TestFileExists(besidePath), each.registered);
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

// The registered renames as the registry may hold them, and whether a file is one to rename.
TEST(RenameAtRestartWin32Test, AFileAwaitsTheRestartOnlyAsTheFileToRenameOrRemove) {
    const std::wstring file = L"\\??\\C:\\fonts\\.Font.otf.17";
    const std::wstring other = L"\\??\\C:\\fonts\\.Font.otf.18";
    const std::wstring target = L"!\\??\\C:\\fonts\\Font.otf";
    const struct {
        const char* name;
        std::vector<std::wstring> registered;
        bool awaits;
    } cases[] = {
        {"nothing registered", {}, false},
        {"renamed over the target", {file, target}, true},
        {"among others", {other, target, file, target}, true},
        {"removed at the restart", {file, L""}, true},
        {"named in other case", {L"\\??\\c:\\FONTS\\.font.OTF.17", target}, true},
        {"another file only", {other, target}, false},
        {"only as a new name", {other, L"!" + file}, false},
        {"a list cut short", {other, target, file}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsRegisteredRenameSource(c.registered, file), c.awaits);
    }
}

TEST(RenameAtRestartWin32Test, ARegisteredReplacementAwaitsTheRestartAndNoOtherFile) {
    CScratchFolder scratch;
    const std::string target = scratch.File("Font.otf");
    WriteTestFile(target, kOld);
    WriteTestFile(scratch.File(".Font.otf.1"), kNew);
    CPendingRenames pending;
    std::string besidePath;
    {
        CHeldFile holder(target, FILE_SHARE_READ);
        ASSERT_TRUE(holder.IsOpen());
        ASSERT_EQ(ReplaceAtRestart(target, &besidePath), 1);
    }
    CFolderHandle folder;
    ASSERT_EQ(folder.OpenFolder(scratch.Path()), 1);
    const CReplaceCalls& calls = SystemReplaceCalls();
    EXPECT_TRUE(calls.AwaitsRestart(folder, besidePath.substr(folder.FolderPath().size())));
    EXPECT_FALSE(calls.AwaitsRestart(folder, ".Font.otf.1"));
    EXPECT_FALSE(calls.AwaitsRestart(folder, "Font.otf"));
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
