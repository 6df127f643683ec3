// Fonts installed where Windows puts them today, found by the search of drive C: and revised:
// a per-user Fonts folder (seven folders below the root, beyond the walk's reach) and a font
// the registry lists deep below the root, under its own spelling of the path.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "discovery/FolderCheckCtrl.h"
#include "engine/OpenTypeManager.h"
#include "engine/RevisionResult.h"
#include "package/ResFileCtrl.h"
#include "platform/Files.h"
#include "platform/ListedDriveProvider.h"
#include "platform/ListedKnownFontPlaces.h"
#include "platform/win32/WideText.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/PatchBuilder.h"
#include "support/TestPackage.h"
#include "support/win32/RegistryValueGuard.h"

namespace tovrel {

namespace {

constexpr const char* kName = "ExampleSans-Regular";
constexpr const wchar_t* kUserFontsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

std::string EnvironmentText(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length > 0 && length < MAX_PATH ? Utf8FromWide(value) : std::string();
}

// A folder of this test below C:\ (or below the profiles folder), removed with its content.
class CDriveFolder {
  public:
    explicit CDriveFolder(std::string path) : path_(std::move(path)) {
        std::filesystem::create_directories(TestPath(path_));
    }
    ~CDriveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(TestPath(path_), ignored);
    }
    std::string File(const std::string& relative) const { return path_ + relative; }

  private:
    std::string path_;
};

class KnownFontPlacesSearchWin32Test : public testing::Test {
  protected:
    KnownFontPlacesSearchWin32Test() {
        CPatchBuilder patch =
            WholeTablePatch(ReadFixtureFont("old", kName), ReadFixtureFont("new", kName));
        patch.FontName(FixtureFullName(kName));
        package_.AddTarget(kName, patch.Build());
    }

    // Places the customer's copy of the fixture font at `path`, making its folders.
    void PlaceFont(const std::string& path) {
        std::filesystem::create_directories(TestPath(path).parent_path());
        WriteTestFile(path, ReadFixtureFont("customer", kName));
    }

    // Searches C:\ alone for the package's target, with the system's known font places when
    // `withKnownPlaces`, and answers the paths found.
    std::vector<std::string> SearchDriveC(bool withKnownPlaces) {
        CResFileCtrl manifest(package_.Resources());  // never loaded: the targets are copied
        CFolderCheckCtrl search(package_.Resources(), manifest);
        for (const auto& target : package_.CCatalogue().m_targetFonts) {
            search.m_targetFonts.push_back(std::make_unique<TargetFontInfo>(*target));
        }
        search.m_collectDownloads = 0;
        search.SetDriveProvider(
            std::make_unique<CListedDriveProvider>(std::vector<DriveRoot>{{"C:\\", kDriveFixed}}));
        if (!withKnownPlaces) {
            search.SetKnownFontPlaces(std::make_unique<CListedKnownFontPlaces>(
                std::vector<std::string>{}, std::vector<std::string>{}));
        }
        EXPECT_EQ(search.Search(nullptr, nullptr), 1);
        std::vector<std::string> paths;
        for (const auto& found : search.m_foundFonts) paths.push_back(found->filePath);
        return paths;
    }

    RevisionResult Revise(const std::string& path) {
        COpenTypeManager manager(package_.Resources(), package_.CCatalogue());
        return manager.ReviseFont(path, nullptr, nullptr, 1, 0);
    }

    // How many of `paths` name the file at `path` (other tests may have fonts of their own on
    // C: meanwhile).
    static size_t CountFile(const std::vector<std::string>& paths, const std::string& path) {
        const std::optional<FileIdentity> wanted = GetFileIdentity(path);
        return static_cast<size_t>(std::count_if(paths.begin(), paths.end(), [&](const auto& each) {
            return wanted && GetFileIdentity(each) == wanted;
        }));
    }

    CTestPackage package_;
};

TEST_F(KnownFontPlacesSearchWin32Test,
       PerUserAndRegisteredFontsDeepBelowTheRootAreFoundAndRevised) {
    const std::string pid = std::to_string(GetCurrentProcessId());
    // C:\users\NAME\AppData\Local\Microsoft\Windows\Fonts\: seven folders below the root.
    const std::string profiles = EnvironmentText(L"USERPROFILE");
    CDriveFolder profile(profiles.substr(0, profiles.rfind('\\') + 1) + "tovrel-user-" + pid +
                         "\\");
    const std::string perUser =
        profile.File("AppData\\Local\\Microsoft\\Windows\\Fonts\\" + std::string(kName) + ".otf");
    PlaceFont(perUser);
    // Eight folders below the root, listed in the user's registry in other letters.
    CDriveFolder deep("C:\\Tovrel-Deep-" + pid + "\\");
    const std::string registered = deep.File("a\\b\\c\\d\\e\\f\\g\\" + std::string(kName) + ".otf");
    PlaceFont(registered);
    std::string spelt = registered;
    std::transform(spelt.begin(), spelt.end() - 4 - std::strlen(kName), spelt.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    CRegistryValueGuard entry(HKEY_CURRENT_USER, kUserFontsKey,
                              L"Example Sans Regular " + WideFromUtf8(pid));
    ASSERT_TRUE(entry.SetText(WideFromUtf8(spelt)));
    // Windows lists a per-user font in the user's registry too.
    CRegistryValueGuard perUserEntry(HKEY_CURRENT_USER, kUserFontsKey,
                                     L"Example Sans Regular (user) " + WideFromUtf8(pid));
    ASSERT_TRUE(perUserEntry.SetText(WideFromUtf8(perUser)));

    const std::vector<std::string> walked = SearchDriveC(false);
    EXPECT_EQ(CountFile(walked, perUser), 0u) << "beyond the walk's reach";
    EXPECT_EQ(CountFile(walked, registered), 0u) << "beyond the walk's reach";

    const std::vector<std::string> found = SearchDriveC(true);
    EXPECT_EQ(CountFile(found, perUser), 1u);
    EXPECT_EQ(CountFile(found, registered), 1u);
    for (const std::string& path : found) {
        if (CountFile({path}, perUser) + CountFile({path}, registered) == 0) continue;
        SCOPED_TRACE(path);
        EXPECT_EQ(Revise(path), kReviseOk);
    }
    // Both are the new release now, which the search no longer takes for a target.
    const std::vector<std::string> after = SearchDriveC(true);
    EXPECT_EQ(CountFile(after, perUser) + CountFile(after, registered), 0u);
    EXPECT_EQ(ReadTestFile(perUser).size(), ReadFixtureFont("new", kName).size());
}

}  // namespace

}  // namespace tovrel
