// What the platform layer asks of Windows itself: the drive list, the temporary folder and the
// access a new file is given.

#include <aclapi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/DriveProvider.h"
#include "platform/ExecutablePath.h"
#include "platform/FolderHandle.h"
#include "platform/InstanceLock.h"
#include "platform/SystemProgram.h"
#include "platform/TemporaryFolder.h"
#include "platform/WritableFile.h"
#include "platform/win32/WideText.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"
#include "support/win32/Wine.h"

namespace tovrel {

namespace {

TEST(SystemWin32Test, DriveListNamesEachLogicalDriveWithItsType) {
    const auto drives = CreateSystemDriveProvider()->ListDrives();
    ASSERT_TRUE(drives.has_value());
    ASSERT_FALSE(drives->empty());
    for (const DriveRoot& drive : *drives) {
        SCOPED_TRACE(drive.root);
        // A root is a capital letter, a colon and a backslash, as "C:\", hence three characters.
        ASSERT_EQ(drive.root.size(), 3u);
        EXPECT_TRUE(drive.root[0] >= 'A' && drive.root[0] <= 'Z');
        EXPECT_EQ(drive.root.substr(1), ":\\");
        // The type is the plain number that GetDriveTypeW answers, so the constants compared with
        // it below have to keep the values of Windows.
        EXPECT_EQ(drive.type, static_cast<int>(GetDriveTypeW(WideFromUtf8(drive.root).c_str())));
    }
    const auto named = [&](const char* root) {
        return std::find_if(drives->begin(), drives->end(),
                            [&](const DriveRoot& drive) { return drive.root == root; });
    };
    // This has to be an ASSERT, since the next line reads through the iterator and end() must not
    // be dereferenced.
    ASSERT_NE(named("C:\\"), drives->end());
    EXPECT_EQ(named("C:\\")->type, kDriveFixed);
    if (RunsUnderWine()) {
        // Wine's Z: is the root of the Linux file system, a fixed drive of its own.
        ASSERT_NE(named("Z:\\"), drives->end());
        EXPECT_EQ(named("Z:\\")->type, kDriveFixed);
    }
}

TEST(SystemWin32Test, TemporaryFolderIsTheSystemsWithItsSeparator) {
    CScratchFolder scratch;
    // The override gets the folder without a final separator and the answer must have one. The
    // Japanese name also shows that the path does not pass through a narrow code page.
    const std::string folder = scratch.File("一時");
    CTemporaryFolderOverride override(folder);
    EXPECT_EQ(GetTemporaryFolder(), folder + "\\");
}

TEST(SystemWin32Test, InstanceLockIsHeldUntilItsObjectGoes) {
    // The process id keeps two runs of this test at the same time from meeting each other's lock.
    const std::string name = "SystemWin32Test-" + std::to_string(GetCurrentProcessId()) + ".EXE";
    std::unique_ptr<CInstanceLockProvider> locks = CreateSystemInstanceLockProvider();
    EXPECT_FALSE(locks->IsHeld(name));
    std::unique_ptr<CInstanceLock> lock = locks->Acquire(name);
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(locks->IsHeld(name));
    // Names are compared whole: a longer name that begins with a held one is free.
    EXPECT_FALSE(locks->IsHeld(name + "-other"));
    // A second request is refused even within the process that holds the lock, and the refusal
    // leaves the first lock in place.
    EXPECT_EQ(locks->Acquire(name), nullptr);
    lock.reset();
    EXPECT_FALSE(locks->IsHeld(name));
    // The lock acquired here belongs to a temporary, so it is released again at the end of this
    // statement.
    EXPECT_NE(locks->Acquire(name), nullptr);
}

TEST(SystemWin32Test, SystemProgramsComeFromTheSystemFolderOnly) {
    using namespace std::chrono_literals;
    // The program's own exit code comes back, here 3. A program that was not run answers nullopt,
    // which cannot be confused with any exit code.
    EXPECT_EQ(RunSystemProgram("cmd", {"/c", "exit 3"}, 10s), 3);
    EXPECT_EQ(RunSystemProgram("tovrel-no-such-program", {}, 10s), std::nullopt);
    // Each of these names a folder, with either kind of slash. If one were run it would answer 0,
    // so nullopt shows that the name was refused or not found.
    for (const char* path : {"C:\\windows\\system32\\cmd", "..\\cmd", "./cmd"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(RunSystemProgram(path, {"/c", "exit 0"}, 10s), std::nullopt);
    }
}

TEST(SystemWin32Test, SystemProgramOutputIsReadWhenItEndsWellInTimeAndSize) {
    using namespace std::chrono_literals;
    // Output is all or nothing. Success gives standard output alone, without the "err" sent to
    // standard error, and a silent success gives an empty string rather than nullopt. A failing
    // exit code drops "partial", the time limit drops "early", and "abcdefgh" with its line end is
    // 10 bytes against a limit of 4, so it is dropped too and not cut short.
    const struct {
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
        std::chrono::milliseconds limit;
        size_t maxBytes;
        std::optional<std::string> output;
    } cases[] = {
        {"success", "cmd", {"/c", "echo a& echo err 1>&2"}, 10s, 4096, "a\r\n"},
        {"no output", "cmd", {"/c", "exit 0"}, 10s, 4096, ""},
        {"failure", "cmd", {"/c", "echo partial& exit 1"}, 10s, 4096, std::nullopt},
        {"no such program", "tovrel-no-such-program", {}, 10s, 4096, std::nullopt},
        {"a folder in the name", "..\\cmd", {"/c", "echo a"}, 10s, 4096, std::nullopt},
        {"more than the limit allows", "cmd", {"/c", "echo abcdefgh"}, 10s, 4, std::nullopt},
        {"past the time limit",
         "cmd",
         {"/c", "echo early& for /L %i in (1,1,100000000) do @rem"},
         300ms,
         4096,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadSystemProgramOutput(c.program, c.arguments, c.limit, c.maxBytes), c.output);
    }
}

// The lines of `text` (ended by "\r\n").
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    // The condition both finds the next line end and stores it in end; start then skips its two
    // characters. "a\r\nb\r\n" gives "a" and "b", an empty line gives an empty string, and text
    // after the last "\r\n" is not returned.
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

TEST(SystemWin32Test, AProgramGetsAFixedEnvironmentWhateverTheCallersHolds) {
    using namespace std::chrono_literals;
    // Set in this process, where a child that inherited the environment would pick it up and print
    // it.
    ASSERT_TRUE(SetEnvironmentVariableW(L"TOVREL_FROM_CALLER", L"1"));
    const std::optional<std::string> output =
        ReadSystemProgramOutput("cmd", {"/c", "set"}, 10s, 65536);
    // Removed before the first assertion on the output, because a failed ASSERT returns at once
    // and would leave the variable to later tests.
    SetEnvironmentVariableW(L"TOVREL_FROM_CALLER", nullptr);
    ASSERT_TRUE(output.has_value());
    const std::vector<std::string> lines = LinesOf(*output);
    wchar_t system[MAX_PATH + 1] = {};
    wchar_t windows[MAX_PATH + 1] = {};
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH + 1), 0u);
    // GetSystemWindowsDirectoryW answers the shared Windows folder, where GetWindowsDirectoryW may
    // answer a user's private one on a terminal server.
    ASSERT_GT(GetSystemWindowsDirectoryW(windows, MAX_PATH + 1), 0u);
    // A line must match from end to end, so a PATH with one more folder in it fails.
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("PATH=" + Utf8FromWide(system) + ";" + Utf8FromWide(windows))) << *output;
    EXPECT_TRUE(has("SystemRoot=" + Utf8FromWide(windows))) << *output;
    EXPECT_EQ(output->find("TOVREL_FROM_CALLER"), std::string::npos) << *output;
}

TEST(SystemWin32Test, ExecutablePathIsThisTestProgram) {
    const std::string path = GetExecutablePath();
    // The name is that of the test executable, so renaming the build target means changing it here
    // as well.
    EXPECT_TRUE(path.ends_with("\\platform_tests.exe")) << path;
    EXPECT_TRUE(TestFileExists(path));
}

// The access list of the file at `path`; `security` receives the descriptor to free.
PACL AccessListOf(const std::string& path, PSECURITY_DESCRIPTOR* security) {
    PACL dacl = nullptr;
    std::wstring wide = WideFromUtf8(path);
    if (GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &dacl, nullptr, security) != ERROR_SUCCESS) {
        return nullptr;
    }
    // The list lies inside the descriptor and is not a copy: the caller may free the descriptor
    // only after its last use of the list. Null means that the query failed or that the file has
    // no list.
    return dacl;
}

TEST(SystemWin32Test, NewFileIsOpenToItsOwnerOnly) {
    CScratchFolder scratch;
    CWritableFile file;
    ASSERT_EQ(file.CreateExclusive(scratch.File("private"), FileAccess::OwnerOnly),
              CWritableFile::CreateResult::Created);
    ASSERT_EQ(file.Close(), 1);
    PSECURITY_DESCRIPTOR security = nullptr;
    PACL dacl = AccessListOf(scratch.File("private"), &security);
    ASSERT_NE(dacl, nullptr);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(security, &control, &revision));
    // Only under Wine does a missing protected flag skip the test; on Windows it goes on to fail
    // the expectation below. The descriptor is freed first because GTEST_SKIP returns.
    if (RunsUnderWine() && (control & SE_DACL_PROTECTED) == 0) {
        LocalFree(security);
        GTEST_SKIP() << "Wine keeps no access list with a file: it answers a default one";
    }
    EXPECT_NE(control & SE_DACL_PROTECTED, 0) << "nothing inherited from the folder";
    // One entry means that nobody but the owner is named. It is an ASSERT because entry 0 is read
    // next.
    ASSERT_EQ(dacl->AceCount, 1);
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, &ace));
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    // TokenUser fills in a TOKEN_USER followed by the SID it points to, in the same buffer. A SID
    // takes at most 68 bytes, so 256 is enough for both.
    std::vector<uint8_t> user(256);
    DWORD size = 0;
    ASSERT_TRUE(GetTokenInformation(token, TokenUser, user.data(), 256, &size));
    CloseHandle(token);
    // SidStart is the first part of a SID stored within the entry, so its address serves as the
    // SID's. The entry is part of the descriptor, which is therefore freed only afterwards.
    EXPECT_TRUE(EqualSid(&allowed->SidStart, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid));
    LocalFree(security);
}

TEST(SystemWin32Test, CopiedAccessListIsTheReplacedFilesOwn) {
    CScratchFolder scratch;
    CWritableFile installed;
    ASSERT_EQ(installed.CreateExclusive(scratch.File("installed"), FileAccess::OwnerOnly),
              CWritableFile::CreateResult::Created);
    ASSERT_EQ(installed.Close(), 1);
    CWritableFile copy;
    // The copy starts with ordinary access, so an owner-only list found on it later can only have
    // come from TakeAccessOf.
    ASSERT_EQ(copy.CreateExclusive(scratch.File("copy"), FileAccess::Ordinary),
              CWritableFile::CreateResult::Created);
    CFolderHandle folder;
    ASSERT_EQ(folder.OpenFolder(scratch.Path()), 1);
    EXPECT_EQ(copy.TakeAccessOf(folder, "installed"), 1);
    // A missing source answers 0 and must leave the access taken just before, since the lists are
    // compared after this call.
    EXPECT_EQ(copy.TakeAccessOf(folder, "missing"), 0);
    ASSERT_EQ(copy.Close(), 1);

    PSECURITY_DESCRIPTOR installedSecurity = nullptr, copySecurity = nullptr;
    PACL installedAcl = AccessListOf(scratch.File("installed"), &installedSecurity);
    PACL copyAcl = AccessListOf(scratch.File("copy"), &copySecurity);
    ASSERT_NE(installedAcl, nullptr);
    ASSERT_NE(copyAcl, nullptr);
    // An owner-only file has a single entry; any other count under Wine means its default list,
    // which would make the comparison meaningless.
    if (RunsUnderWine() && installedAcl->AceCount != 1) {
        LocalFree(installedSecurity);
        LocalFree(copySecurity);
        GTEST_SKIP() << "Wine keeps no access list with a file: it answers a default one";
    }
    // The sizes have to agree before the bytes are compared, or memcmp could read past the shorter
    // list. The comparison covers the header and the entries in their order.
    ASSERT_EQ(copyAcl->AclSize, installedAcl->AclSize);
    EXPECT_EQ(memcmp(copyAcl, installedAcl, installedAcl->AclSize), 0);
    LocalFree(installedSecurity);
    LocalFree(copySecurity);
}

}  // namespace

}  // namespace tovrel
