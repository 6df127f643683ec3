// The revision on a POSIX system: symbolic links to the font or on its path, a folder swapped
// for a link while the revision runs, links planted in the shared temporary folder, and sizes
// beyond a limited address space.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "support/FixtureFonts.h"
#include "support/TemporaryFolderOverride.h"
#include "tests/engine/ReviseFontFixture.h"

namespace tovrel {

// A user who owns a folder on the font's path swaps it for a link to a folder they may not
// write, holding a font of the same name, while the revision runs: after the font was read
// (report 40) or after it was replaced (report 100, before the verification). The revision goes
// on in the folder it opened and never reads, writes or restores in the other one.
TEST_F(ReviseFontTest, AFolderSwappedForALinkDuringTheRevisionRedirectsNothing) {
    const std::string name = kFontNames[0];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const std::vector<uint8_t> other = ReadFixtureFont("old", name);
    const std::string owned = installFolder_.File("owned");
    const std::string protectedFolder = installFolder_.File("protected");
    for (const int swapAt : {40, 100}) {
        SCOPED_TRACE(swapAt);
        std::filesystem::create_directories(owned);
        std::filesystem::create_directories(protectedFolder);
        WriteTestFile(owned + "/" + name + ".otf", customer);
        WriteTestFile(protectedFolder + "/" + name + ".otf", other);
        struct Swap {
            int at;
            std::string owned, target;
            static int Callback(int, int current, const char*, const char*, void* context) {
                const Swap& swap = *static_cast<Swap*>(context);
                if (current == swap.at) {
                    std::filesystem::rename(swap.owned, swap.owned + ".moved");
                    std::filesystem::create_directory_symlink(swap.target, swap.owned);
                }
                return 0;
            }
        } swap{swapAt, owned, protectedFolder};
        CTestPackage package;
        package.AddTarget(name, FixturePatch(name).Build());
        COpenTypeManager manager(package.Resources(), package.CCatalogue());
        EXPECT_EQ(manager.ReviseFont(owned + "/" + name + ".otf", &Swap::Callback, &swap, 1, 0),
                  kReviseOk);
        EXPECT_EQ(ReadTestFile(protectedFolder + "/" + name + ".otf"), other);
        EXPECT_EQ(TestFolderNames(protectedFolder).size(), 1u);
        ExpectRevisedCopy(ReadTestFile(owned + ".moved/" + name + ".otf"),
                          ReadFixtureFont("new", name), customer);
        EXPECT_EQ(TestFolderNames(owned + ".moved").size(), 1u);
        std::filesystem::remove(owned);
        std::filesystem::remove_all(owned + ".moved");
        std::filesystem::remove_all(protectedFolder);
    }
}

// A font reached through a link (to the font, or on a folder of its path) is left as it is with
// code 1: renaming over the link would leave the real font unrevised.
TEST_F(ReviseFontTest, FontsReachedThroughLinksAreLeftUntouched) {
    const std::string name = kFontNames[0];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const std::string real = Install(name, customer);
    const std::string linked = installFolder_.File("linked.otf");
    const std::string throughFolder = installFolder_.File("folderlink/" + name + ".otf");
    ASSERT_EQ(symlink(real.c_str(), linked.c_str()), 0);
    ASSERT_EQ(symlink(".", installFolder_.File("folderlink").c_str()), 0);
    const auto identity = GetFileIdentity(real);
    for (const std::string& path : {linked, throughFolder}) {
        SCOPED_TRACE(path);
        CProgressRecorder recorder;
        EXPECT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseFontUnusable);
        EXPECT_EQ(ReadTestFile(real), customer);
        EXPECT_EQ(GetFileIdentity(real), identity);
        EXPECT_EQ(GetFileIdentity(path), identity);
        EXPECT_EQ(temporaryOverride_.LeftoverNames(), std::vector<std::string>{});
    }
    EXPECT_TRUE(std::filesystem::is_symlink(linked));
    EXPECT_EQ(TestFolderNames(installFolder_.Path()).size(), 3u);
}

// A revision killed after it made the replacement beside the font leaves it; the next
// revision of that font removes it, and nothing else that merely looks like one.
TEST_F(ReviseFontTest, ReplacementsLeftByKilledRevisionsAreRemovedBeforeTheNext) {
    const std::string name = kFontNames[0];
    const std::string path = Install(name, ReadFixtureFont("customer", name));
    const std::string hidden = installFolder_.File("." + name + ".otf.");
    const int64_t now = CurrentTimeSeconds();
    const struct {
        std::string path;
        int64_t modified;
        uid_t owner;
        bool left;
    } siblings[] = {
        {hidden + "1700000000042", now - 3600, 0, false},     // a killed run's
        {hidden + "1700000000043", now + 3600, 0, true},      // newer than the run: its own
        {hidden + "1700000000044", now - 3600, 65534, true},  // another user's
        {hidden + "bak", now - 3600, 0, true},                // not a name the program makes
        {installFolder_.File("." + name + "x.otf.1700000000045"), now - 3600, 0, true},
    };
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give files away";
    for (const auto& sibling : siblings) {
        WriteTestFile(sibling.path, {'o', 'l', 'd'});
        ASSERT_EQ(chown(sibling.path.c_str(), sibling.owner, 0), 0);
        const timespec times[2] = {{sibling.modified, 0}, {sibling.modified, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, sibling.path.c_str(), times, 0), 0);
    }
    CProgressRecorder recorder;
    EXPECT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseOk);
    for (const auto& sibling : siblings) {
        SCOPED_TRACE(sibling.path);
        EXPECT_EQ(TestFileExists(sibling.path), sibling.left);
    }
    EXPECT_EQ(TestFolderNames(installFolder_.Path()).size(), 5u);
}

// Another user can take every name the temporary file may get in the shared temporary folder
// (here with links to a file of theirs); the revision writes in the program's own folder.
TEST_F(ReviseFontTest, NamesTakenInTheSharedTemporaryFolderBlockNothing) {
    const std::string name = kFontNames[0];
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", name);
    const std::string path = Install(name, customer);
    CScratchFolder theirs;
    WriteTestFile(theirs.File("file"), {'t'});
    const int64_t now = CurrentTimeSeconds();
    for (int64_t second = now; second <= now + 5; ++second) {
        for (int number = 0; number < 255; ++number) {
            const std::string taken =
                temporaryFolder_.File(std::to_string(second) + std::to_string(number));
            ASSERT_EQ(symlink(theirs.File("file").c_str(), taken.c_str()), 0);
        }
    }
    CProgressRecorder recorder;
    ASSERT_EQ(Revise(path, name, FixturePatch(name), &recorder), kReviseOk);
    ExpectRevisedCopy(ReadTestFile(path), ReadFixtureFont("new", name), customer);
    EXPECT_EQ(ReadTestFile(theirs.File("file")), std::vector<uint8_t>{'t'});
    EXPECT_TRUE(TestFolderNames(PrivateTemporaryFolderPath()).empty());
}

#if !defined(__SANITIZE_ADDRESS__)
// Sizes read from a file that do not fit in memory end the revision with a code, not a crash.
// The address space is limited in a child process (the sanitizer needs all of it).
TEST_F(ReviseFontTest, SizesTooLargeForMemoryGiveACode) {
    const std::string name = kFontNames[0];
    const auto reviseWithLimitedMemory = [&](const std::string& path, const CPatchBuilder& patch) {
        CTestPackage package;
        package.AddTarget(name, patch.Build());
        COpenTypeManager manager(package.Resources(), package.CCatalogue());
        const rlimit limit{512u << 20, 512u << 20};
        setrlimit(RLIMIT_AS, &limit);
        std::exit(manager.ReviseFont(path, nullptr, nullptr, 1, 0));
    };

    CPatchBuilder hugeFile = FixturePatch(name);
    hugeFile.NewFileLength(0xFFFFFF00);
    const std::string customerPath = Install(name, ReadFixtureFont("customer", name));
    EXPECT_EXIT(reviseWithLimitedMemory(customerPath, hugeFile),
                testing::ExitedWithCode(kRevisePatchUnusable), "");

    // A sparse installed file of 1.5 GB.
    const std::string hugeFontPath = Install(name, {'O', 'T', 'T', 'O'});
    std::filesystem::resize_file(hugeFontPath, 3u << 29);
    EXPECT_EXIT(reviseWithLimitedMemory(hugeFontPath, FixturePatch(name)),
                testing::ExitedWithCode(kReviseFontUnusable), "");
}
#endif

}  // namespace tovrel
