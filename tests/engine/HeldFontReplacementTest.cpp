// Replacing an installed font that other programs may hold, with the answers a Windows machine
// gives (scripted: Wine gives none of them but the sharing violation): a hold that ends within the
// short wait is waited out, a hold that lasts sends the revised font to the restart, any other
// failure writes nothing; a font of the user's session is released before and loaded after.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ReviseFontFixture.h"
#include "platform/FileKind.h"
#include "support/FixtureFonts.h"
#include "support/ScriptedReplaceCalls.h"

namespace tovrel {

namespace {

constexpr const char* kName = "ExampleSans-Regular";
constexpr uint32_t kArchive = 0x20;
constexpr uint32_t kErrorDiskFull = 112;
constexpr int kNever = CScriptedReplaceCalls::kNeverClears;
// Every try of a hold that never ends: five tries within two seconds.
constexpr const char* kWholeWait =
    "rename pause100 rename pause250 rename pause500 rename pause1000 rename";

enum class Outcome { ReplacedNow, AtRestart, NotWritten };

TEST_F(ReviseFontTest, HeldFontIsWaitedForOrReplacedAtTheRestartAsTheSystemAnswers) {
    const struct {
        const char* name;
        uint32_t error;
        int refusedRenames;
        uint32_t attributes;
        bool sessionFont;
        int releases;
        bool registrationRefused;
        Outcome outcome;
        std::string log;
    } cases[] = {
        {"not held", 0, 0, kArchive, false, 0, false, Outcome::ReplacedNow, "rename"},
        {"a scanner holds it for two tries", kErrorSharingViolation, 2, kArchive, false, 0, false,
         Outcome::ReplacedNow, "rename pause100 rename pause250 rename"},
        {"shared for reading only, never released", kErrorSharingViolation, kNever, kArchive, false,
         0, false, Outcome::AtRestart, std::string(kWholeWait) + " register"},
        {"locked", kErrorLockViolation, kNever, kArchive, false, 0, false, Outcome::AtRestart,
         std::string(kWholeWait) + " register"},
        {"mapped into memory", kErrorUserMappedFile, kNever, kArchive, false, 0, false,
         Outcome::AtRestart, std::string(kWholeWait) + " register"},
        {"access denied to a writable file", kErrorAccessDenied, kNever, kArchive, false, 0, false,
         Outcome::AtRestart, std::string(kWholeWait) + " register"},
        {"access denied to a read-only file", kErrorAccessDenied, kNever,
         kArchive | kAttributeReadOnly, false, 0, false, Outcome::NotWritten, "rename"},
        {"disk full", kErrorDiskFull, kNever, kArchive, false, 0, false, Outcome::NotWritten,
         "rename"},
        {"held, the registration refused", kErrorUserMappedFile, kNever, kArchive, false, 0, true,
         Outcome::NotWritten, kWholeWait},
        {"a session font released twice, then free", 0, 0, kArchive, true, 2, false,
         Outcome::ReplacedNow, "release2 rename load2"},
        {"a session font released, still mapped", kErrorUserMappedFile, kNever, kArchive, true, 1,
         false, Outcome::AtRestart, "release1 " + std::string(kWholeWait) + " register load1"},
        {"a session font not loaded", 0, 0, kArchive, true, 0, false, Outcome::ReplacedNow,
         "release0 rename"},
        {"a session font another session keeps", kErrorSharingViolation, kNever, kArchive, true, 0,
         false, Outcome::AtRestart, "release0 " + std::string(kWholeWait) + " register"},
    };
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", kName);
    const std::vector<uint8_t> release = ReadFixtureFont("new", kName);
    int row = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A folder of its own for each row, in the install folder (outside the temporary one).
        const std::string folder = installFolder_.File(std::to_string(++row)) + "/";
        MakeTestFolder(folder);
        const std::string path = folder + kName + ".otf";
        WriteTestFile(path, customer);
        CScriptedReplaceCalls calls;
        calls.error = each.error;
        calls.refusedRenames = each.refusedRenames;
        calls.attributes = each.attributes;
        calls.sessionFont = each.sessionFont;
        calls.releases = each.releases;
        calls.registrationRefused = each.registrationRefused;

        CTestPackage package;
        package.AddTarget(kName, FixturePatch(kName).Build());
        COpenTypeManager manager(package.Resources(), package.CCatalogue(), calls);
        CProgressRecorder recorder;
        const RevisionResult result =
            manager.ReviseFont(path, &CProgressRecorder::Callback, &recorder, 1, 0);

        EXPECT_EQ(calls.log, each.log);
        EXPECT_EQ(result, each.outcome == Outcome::NotWritten ? kReviseNotWritten : kReviseOk);
        EXPECT_EQ(manager.replacedAtRestart, each.outcome == Outcome::AtRestart);
        const std::vector<std::string> names = TestFolderNames(folder);
        if (each.outcome == Outcome::ReplacedNow) {
            ExpectRevisedCopy(ReadTestFile(path), release, customer);
            EXPECT_EQ(names, std::vector<std::string>{std::string(kName) + ".otf"});
        } else if (each.outcome == Outcome::AtRestart) {
            // Untouched until the restart, the revised font read back beside it.
            EXPECT_EQ(ReadTestFile(path), customer);
            EXPECT_EQ(calls.registeredTo, std::string(kName) + ".otf");
            EXPECT_EQ(names.size(), 2u);
            ExpectRevisedCopy(ReadTestFile(folder + calls.registeredFrom), release, customer);
        } else {
            EXPECT_EQ(ReadTestFile(path), customer);
            EXPECT_EQ(names, std::vector<std::string>{std::string(kName) + ".otf"});
        }
        EXPECT_EQ(temporaryOverride_.LeftoverNames(), std::vector<std::string>{});
    }
}

// The revised font that waits for the restart beside a held font has the name a killed
// revision's leftover would have: the next revision of the font leaves it there while it is
// registered for the restart, and removes it, as it removes any older leftover, once it is not.
TEST_F(ReviseFontTest, ReplacementWaitingForTheRestartOutlivesTheNextRevision) {
    const std::string path = installFolder_.File(std::string(kName) + ".otf");
    const std::string leftover = installFolder_.File("." + std::string(kName) + ".otf.17");
    CTestPackage package;
    package.AddTarget(kName, FixturePatch(kName).Build());
    for (const bool registered : {true, false}) {
        SCOPED_TRACE(registered);
        WriteTestFile(path, ReadFixtureFont("customer", kName));
        CScriptedReplaceCalls held;
        held.error = kErrorSharingViolation;
        held.refusedRenames = kNever;
        COpenTypeManager first(package.Resources(), package.CCatalogue(), held);
        ASSERT_EQ(first.ReviseFont(path, nullptr, nullptr, 1, 0), kReviseOk);
        const std::string waiting = installFolder_.File(held.registeredFrom);
        WriteTestFile(leftover, {1});
        for (const std::string& old : {waiting, leftover}) {
            std::filesystem::last_write_time(
                TestPath(old),
                std::filesystem::last_write_time(TestPath(old)) - std::chrono::hours(1));
        }

        CScriptedReplaceCalls free;
        if (registered) free.awaitingRestart = {held.registeredFrom};
        COpenTypeManager next(package.Resources(), package.CCatalogue(), free);
        EXPECT_EQ(next.ReviseFont(path, nullptr, nullptr, 1, 0), kReviseOk);
        EXPECT_EQ(TestFileExists(waiting), registered);
        EXPECT_FALSE(TestFileExists(leftover));
        if (registered) (void)std::filesystem::remove(TestPath(waiting));
    }
}

// A stop asked at the last report, after the revised font was registered to replace a held one
// at the restart: the registration stands (the revised font beside the installed one is
// complete and verified), the installed font is untouched until then, and the result says
// stopped, with the restart still to come.
TEST_F(ReviseFontTest, AStopAtTheLastReportLeavesTheFontRegisteredForTheRestart) {
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", kName);
    const std::string folder = installFolder_.File("held") + "/";
    MakeTestFolder(folder);
    const std::string path = folder + kName + ".otf";
    WriteTestFile(path, customer);
    CScriptedReplaceCalls calls;
    calls.error = kErrorUserMappedFile;
    calls.refusedRenames = kNever;
    calls.attributes = kArchive;

    CTestPackage package;
    package.AddTarget(kName, FixturePatch(kName).Build());
    COpenTypeManager manager(package.Resources(), package.CCatalogue(), calls);
    CProgressRecorder recorder(100);
    EXPECT_EQ(manager.ReviseFont(path, &CProgressRecorder::Callback, &recorder, 1, 0),
              kReviseStopped);
    EXPECT_EQ(recorder.Percents().back(), 100);
    EXPECT_TRUE(manager.replacedAtRestart);
    EXPECT_EQ(calls.log, std::string(kWholeWait) + " register");
    EXPECT_EQ(ReadTestFile(path), customer);
    EXPECT_EQ(calls.registeredTo, std::string(kName) + ".otf");
    ExpectRevisedCopy(ReadTestFile(folder + calls.registeredFrom), ReadFixtureFont("new", kName),
                      customer);
    EXPECT_EQ(TestFolderNames(folder).size(), 2u);
    EXPECT_EQ(temporaryOverride_.LeftoverNames(), std::vector<std::string>{});
}

}  // namespace

}  // namespace tovrel
