// Where Windows keeps installed fonts: the shell's Fonts folder, every profile's own Fonts
// folder, and the font files the registry lists for the machine and for each user.

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>

#include "platform/FolderListing.h"
#include "platform/KnownFontPlaces.h"
#include "platform/win32/WideText.h"
#include "support/FileHelpers.h"
#include "support/win32/RegistryValueGuard.h"

namespace tovrel {

namespace {

constexpr const char* kUserFonts = "AppData\\Local\\Microsoft\\Windows\\Fonts\\";
constexpr const wchar_t* kUserFontsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

std::string ShellFontsFolder() {
    // The final FALSE keeps the call from creating the folder. When the lookup fails, the answer
    // is empty text without a separator.
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_FONTS, FALSE)) return {};
    return Utf8FromWide(folder) + "\\";
}

std::string EnvironmentText(const wchar_t* name) {
    wchar_t value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    // The call answers 0 for a missing variable, and the size it would need when the buffer is too
    // small. Either way the buffer holds no usable value, so the answer is empty.
    return length > 0 && length < MAX_PATH ? Utf8FromWide(value) : std::string();
}

// Counts with the file system's own comparison, so the same path in other letter case is a
// duplicate.
size_t CountSame(const std::vector<std::string>& paths, const std::string& path) {
    return static_cast<size_t>(std::count_if(
        paths.begin(), paths.end(), [&](const auto& each) { return IsSameFileName(each, path); }));
}

// A profile folder for one test, made in the folder of the profiles, removed again.
class CExtraProfile {
  public:
    CExtraProfile() {
        const std::string profiles = EnvironmentText(L"USERPROFILE");
        // Cuts the user's profile after its last backslash: C:\Users\name gives C:\Users\, and the
        // new folder goes beside the user's. The process id keeps runs at the same time apart.
        path_ = profiles.substr(0, profiles.rfind('\\') + 1) + "tovrel-テスト-" +
                std::to_string(GetCurrentProcessId()) + "\\";
        MakeTestFolder(path_);
    }
    // RemoveDirectoryW removes only an empty folder, so a test that puts something into the
    // profile must remove it first.
    ~CExtraProfile() { RemoveDirectoryW(WidePath(path_).c_str()); }
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

TEST(KnownFontPlacesWin32Test, FoldersAreTheShellsFontsThenEveryProfilesOwnEachOnce) {
    CExtraProfile extra;
    const std::vector<std::string> folders = CreateSystemKnownFontPlaces()->ListFontFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), ShellFontsFolder());
    const std::string user = EnvironmentText(L"USERPROFILE");
    ASSERT_FALSE(user.empty());
    // The user's from the profile list, the extra one from the folder of the profiles only.
    EXPECT_EQ(CountSame(folders, user + "\\" + kUserFonts), 1u);
    // Only the profile folder was made, not the Fonts folder below it, so a folder is expected in
    // the list even where it does not exist.
    EXPECT_EQ(CountSame(folders, extra.Path() + kUserFonts), 1u);
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(folder.ends_with('\\'));
        // Each folder finds itself once; a count of 2 would mean a repeat.
        EXPECT_EQ(CountSame(folders, folder), 1u);
    }
}

TEST(KnownFontPlacesWin32Test, ListedFilesAreFullPathsFromTheMachinesListAndEachUsers) {
    const std::string fonts = ShellFontsFolder();
    // Nothing is created at this path, so an entry is expected in the list whether or not its file
    // exists.
    const std::string deep =
        "Z:\\tovrel\\a\\b\\c\\d\\e\\f\\g\\深い-" + std::to_string(GetCurrentProcessId()) + ".otf";
    // HKEY_CURRENT_USER is the running user's key of HKEY_USERS.
    struct Entry {
        const wchar_t* name;
        std::wstring text;
        // REG_EXPAND_SZ marks text with variables in it: with SystemDrive at C:, the third entry
        // is listed as C:\tovrel-expanded.otf.
        DWORD type;
        std::string listedAs;  // empty: not listed
    } entries[] = {
        {L"tovrel full path", WideFromUtf8(deep), REG_SZ, deep},
        {L"tovrel name in Fonts", L"tovrel-relative.otf", REG_SZ, fonts + "tovrel-relative.otf"},
        {L"tovrel expanded", L"%SystemDrive%\\tovrel-expanded.otf", REG_EXPAND_SZ,
         EnvironmentText(L"SystemDrive") + "\\tovrel-expanded.otf"},
        {L"tovrel drive-relative", L"C:tovrel-drive-relative.otf", REG_SZ, ""},
        {L"tovrel rooted", L"\\tovrel-rooted.otf", REG_SZ, ""},
    };
    // Holds the guards until the test ends, so they outlive the listing below.
    std::vector<std::unique_ptr<CRegistryValueGuard>> guards;
    for (const Entry& entry : entries) {
        guards.push_back(
            std::make_unique<CRegistryValueGuard>(HKEY_CURRENT_USER, kUserFontsKey, entry.name));
        ASSERT_TRUE(guards.back()->SetText(entry.text, entry.type));
    }
    CRegistryValueGuard number(HKEY_CURRENT_USER, kUserFontsKey, L"tovrel number");
    // A value that is not text sits among the others, and the listing must still give the text
    // entries.
    ASSERT_TRUE(number.Set(REG_DWORD, {1, 0, 0, 0}));

    const std::vector<std::string> files = CreateSystemKnownFontPlaces()->ListInstalledFontFiles();
    for (const Entry& entry : entries) {
        SCOPED_TRACE(Utf8FromWide(entry.text));
        if (!entry.listedAs.empty()) {
            // Entries with an empty listedAs have no path to look for here; the loop below
            // searches for them by part of their name.
            EXPECT_EQ(CountSame(files, entry.listedAs), 1u);
        }
    }
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // A full path starts with two backslashes or has a colon and a backslash after its first
        // character. C:tovrel-drive-relative.otf has a "t" in third place and would fail.
        EXPECT_TRUE(file.starts_with("\\\\") || (file.size() > 3 && file.substr(1, 2) == ":\\"));
        EXPECT_EQ(file.find("drive-relative"), std::string::npos);
        EXPECT_EQ(file.find("tovrel-rooted"), std::string::npos);
    }
}

}  // namespace

}  // namespace tovrel
