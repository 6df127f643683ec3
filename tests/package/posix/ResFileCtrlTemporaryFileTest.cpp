// The manifest's temporary file on a POSIX system: made owner-only in the program's private
// folder, never through a name another process took (a file or a symbolic link).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "package/ResFileCtrl.h"
#include "platform/Clock.h"
#include "platform/PrivateTemporaryFolder.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"
#include "tests/package/ManifestTestSupport.h"

namespace tovrel {

namespace {

class ResFileCtrlTemporaryFileTest : public ::testing::Test {
  protected:
    // Every name the manifest may choose in the next few seconds, taken in `folder` by `planted`
    // (symbolic links to bait_ for even numbers, files holding "planted" for odd ones) where
    // `take(number)` says so.
    template <typename Take>
    std::vector<std::string> PlantNames(const std::string& folder, Take take) {
        WriteTestFile(bait_, Bytes("bait"));
        std::vector<std::string> planted;
        const int64_t now = CurrentTimeSeconds();
        for (int64_t second = now; second <= now + 3; ++second) {
            for (int number = 0; number < 255; ++number) {
                if (!take(number)) continue;
                const auto path = folder + std::to_string(second) + std::to_string(number) + ".ini";
                if (number % 2 == 0) {
                    std::filesystem::create_symlink(bait_, path);
                } else {
                    WriteTestFile(path, Bytes("planted"));
                }
                planted.push_back(path);
            }
        }
        return planted;
    }

    void ExpectPlantedUntouched(const std::vector<std::string>& planted) {
        EXPECT_EQ(ReadTestFile(bait_), Bytes("bait"));
        for (const auto& path : planted) {
            if (std::filesystem::is_symlink(path)) continue;
            EXPECT_EQ(ReadTestFile(path), Bytes("planted")) << path;
        }
    }

    const std::string manifestText_ = "[UPDATE_FONT]\r\nMAXNUM=1\r\n" + Entry(1, "A.pa", "2001");
    CScratchFolder temporary_;
    CScratchFolder elsewhere_;
    const std::string bait_ = elsewhere_.File("bait");
    CTemporaryFolderOverride useTemporary_{temporary_.Path()};
    // The program's own folder inside the temporary folder, where its files go.
    const std::string private_ = PrivateTemporaryFolderPath();
};

TEST_F(ResFileCtrlTemporaryFileTest, FileLivesWhileLoadedWithOwnerOnlyAccess) {
    const auto resources = PackageWith(manifestText_);
    auto manifest = std::make_unique<CResFileCtrl>(resources);
    manifest->Load();
    ASSERT_EQ(manifest->m_count, 1);

    const auto listing = TestFolderNames(private_);
    ASSERT_EQ(listing.size(), 1u);
    EXPECT_TRUE(std::regex_match(listing[0], std::regex("[0-9]+\\.ini"))) << listing[0];
    EXPECT_EQ(manifest->m_iniPath, private_ + listing[0]);
    EXPECT_EQ(ReadTestFile(manifest->m_iniPath), Bytes(manifestText_));
    struct stat status {};
    ASSERT_EQ(lstat(manifest->m_iniPath.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    manifest->Clear();
    EXPECT_TRUE(TestFolderNames(private_).empty());
    EXPECT_EQ(manifest->m_iniPath, "");
    EXPECT_TRUE(manifest->m_entries.empty());
    EXPECT_EQ(manifest->m_count, 1);  // the counts outlive Clear

    manifest->Load();
    ASSERT_EQ(TestFolderNames(private_).size(), 1u);
    manifest.reset();
    EXPECT_TRUE(TestFolderNames(private_).empty());
}

TEST_F(ResFileCtrlTemporaryFileTest, TakenNamesAreNeverOpened) {
    // Half the names are taken: the manifest picks a free one and touches none of the others.
    const auto planted = PlantNames(private_, [](int number) { return number < 128; });
    const auto resources = PackageWith(manifestText_);
    {
        CResFileCtrl manifest(resources);
        manifest.Load();
        ASSERT_EQ(manifest.m_count, 1);
        EXPECT_FALSE(std::filesystem::is_symlink(manifest.m_iniPath));
        EXPECT_EQ(ReadTestFile(manifest.m_iniPath), Bytes(manifestText_));
        ExpectPlantedUntouched(planted);
    }
    // Releasing removes only the manifest's own file.
    EXPECT_EQ(TestFolderNames(private_).size(), planted.size());
    ExpectPlantedUntouched(planted);
}

TEST_F(ResFileCtrlTemporaryFileTest, AllNamesTakenMeansNoManifest) {
    const auto planted = PlantNames(private_, [](int) { return true; });
    const auto resources = PackageWith(manifestText_);
    {
        CResFileCtrl manifest(resources);
        manifest.Load();
        EXPECT_EQ(manifest.m_count, 0);
        EXPECT_EQ(manifest.m_iniPath, "");
    }
    EXPECT_EQ(TestFolderNames(private_).size(), planted.size());
    ExpectPlantedUntouched(planted);
}

// Another user can take every name of the shared temporary folder; the program's own folder is
// not there to be taken.
TEST_F(ResFileCtrlTemporaryFileTest, NamesTakenInTheSharedTemporaryFolderBlockNothing) {
    const auto planted = PlantNames(temporary_.Path(), [](int) { return true; });
    const auto resources = PackageWith(manifestText_);
    {
        CResFileCtrl manifest(resources);
        manifest.Load();
        EXPECT_EQ(manifest.m_count, 1);
        EXPECT_EQ(manifest.m_iniPath.rfind(private_, 0), 0u) << manifest.m_iniPath;
        EXPECT_EQ(ReadTestFile(manifest.m_iniPath), Bytes(manifestText_));
    }
    EXPECT_TRUE(TestFolderNames(private_).empty());
    ExpectPlantedUntouched(planted);
}

}  // namespace

}  // namespace tovrel
