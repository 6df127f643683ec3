// A font the system has loaded is held open without delete sharing until the next restart: the
// revision writes the revised font beside it, reads it back and registers its replacement for
// the restart; when the system refuses to register it, nothing is left beside the font.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "engine/ReviseFontFixture.h"
#include "support/FixtureFonts.h"
#include "support/win32/HeldFile.h"
#include "support/win32/PendingRenames.h"
#include "support/win32/RenameRegistrationRefusal.h"

namespace tovrel {

namespace {

constexpr const char* kName = "ExampleSans-Regular";
// How the system holds a font it has loaded: others may read it, nobody may delete it.
constexpr DWORD kLoadedFontSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;

// A stop at the last report comes once the replacement is registered: like the installation of
// a font not in use, it stands, and the revised font still takes the old one's place.
TEST_F(ReviseFontTest, FontInUseIsRevisedBesideItAndReplacedAtTheRestart) {
    const struct {
        int stopAt;  // -1: never
        RevisionResult expected;
    } cases[] = {{-1, kReviseOk}, {100, kReviseStopped}};
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", kName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopAt);
        const std::string path = Install(kName, customer);
        CPendingRenames pending;
        CProgressRecorder recorder(c.stopAt);
        {
            CHeldFile loaded(path, kLoadedFontSharing);
            ASSERT_TRUE(loaded.IsOpen());
            ASSERT_EQ(Revise(path, kName, FixturePatch(kName), &recorder), c.expected);
        }
        EXPECT_EQ(recorder.Percents(), kAllReports);
        EXPECT_EQ(ReadTestFile(path), customer);  // until the restart

        std::vector<std::string> names = TestFolderNames(installFolder_.Path());
        ASSERT_EQ(names.size(), 2u);
        std::erase(names, std::string(kName) + ".otf");
        ASSERT_EQ(names.size(), 1u);
        const std::string beside = installFolder_.File(names.front());
        EXPECT_TRUE(pending.Holds(beside, path));
        ExpectRevisedCopy(ReadTestFile(beside), ReadFixtureFont("new", kName), customer);
        EXPECT_EQ(temporaryOverride_.LeftoverNames(), std::vector<std::string>{});
        std::filesystem::remove(TestPath(beside));  // the next case starts from the font alone
    }
}

TEST_F(ReviseFontTest, FontInUseWhoseReplacementTheSystemRefusesIsNotWritten) {
    const std::vector<uint8_t> customer = ReadFixtureFont("customer", kName);
    const std::string path = Install(kName, customer);
    CPendingRenames pending;
    const size_t registered = pending.NameCount();
    {
        CRenameRegistrationRefusal refusal;
        ASSERT_TRUE(refusal.IsActive());
        CHeldFile loaded(path, kLoadedFontSharing);
        ASSERT_TRUE(loaded.IsOpen());
        CProgressRecorder recorder;
        EXPECT_EQ(Revise(path, kName, FixturePatch(kName), &recorder), kReviseNotWritten);
    }
    EXPECT_EQ(pending.NameCount(), registered);
    EXPECT_EQ(ReadTestFile(path), customer);
    ExpectNoFilesLeft();
}

}  // namespace

}  // namespace tovrel
