// The font places of Windows: the system Fonts folder (the shell's), the per-user Fonts folder of
// every profile, where a font installed without administrator rights goes, and the font files
// the registry lists as installed, for the machine and for every user whose registry is loaded.

#include "platform/KnownFontPlaces.h"

#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/FolderListing.h"
#include "platform/win32/RegistryReading.h"
#include "platform/win32/WideText.h"

namespace tovrel {

namespace {

// The installed fonts of the machine (under HKEY_LOCAL_MACHINE) and of a user (under the user's
// key of HKEY_USERS): value names are the fonts' names, values their files.
constexpr const wchar_t* kInstalledFontsKey =
    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr const wchar_t* kProfileListKey =
    L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
// Below a profile folder.
constexpr const char* kUserFontsFolder = "AppData\\Local\\Microsoft\\Windows\\Fonts\\";

std::string WithFinalSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}

std::optional<std::string> SystemFontsFolder() {
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_FONTS, FALSE) || folder[0] == L'\0') {
        return std::nullopt;
    }
    return WithFinalSeparator(Utf8FromWide(folder));
}

// Appends `path` to `paths` unless the system takes it for one already there.
void AppendOnce(std::vector<std::string>& paths, std::string path) {
    const bool known = std::any_of(paths.begin(), paths.end(), [&](const std::string& each) {
        return IsSameFileName(each, path);
    });
    if (!known) paths.push_back(std::move(path));
}

// The folder of every profile the system lists, then every folder of the profiles folder (a
// profile whose entry is gone still holds its fonts), each ending with a separator.
std::vector<std::string> ProfileFolders() {
    std::vector<std::string> profiles;
    for (const std::wstring& profile :
         ReadRegistrySubkeyNames(HKEY_LOCAL_MACHINE, kProfileListKey)) {
        const std::optional<std::wstring> folder =
            ReadRegistryText(HKEY_LOCAL_MACHINE, std::wstring(kProfileListKey) + L"\\" + profile,
                             L"ProfileImagePath");
        if (folder && !folder->empty()) {
            AppendOnce(profiles, WithFinalSeparator(Utf8FromWide(*folder)));
        }
    }
    const std::optional<std::wstring> profilesFolder =
        ReadRegistryText(HKEY_LOCAL_MACHINE, kProfileListKey, L"ProfilesDirectory");
    if (profilesFolder && !profilesFolder->empty()) {
        const std::string parent = WithFinalSeparator(Utf8FromWide(*profilesFolder));
        for (const FolderEntry& entry : ListFolder(parent)) {
            if (entry.isFolder) AppendOnce(profiles, parent + entry.name + '\\');
        }
    }
    return profiles;
}

// Whether a registry font entry names its file by a full path ("C:\..." or "\\server\...").
bool IsFullPath(const std::string& file) {
    return (file.size() >= 3 && std::isalpha(static_cast<unsigned char>(file[0])) &&
            file[1] == ':' && file[2] == '\\') ||
           file.starts_with("\\\\");
}

// Whether it names a file of the Fonts folder by its name (or a path below it).
bool IsRelativePath(const std::string& file) {
    return file.find(':') == std::string::npos && !file.starts_with('\\');
}

class CWindowsFontPlaces : public CKnownFontPlaces {
  public:
    std::vector<std::string> ListFontFolders() const override {
        std::vector<std::string> folders;
        if (std::optional<std::string> fonts = SystemFontsFolder()) folders.push_back(*fonts);
        for (const std::string& profile : ProfileFolders()) {
            AppendOnce(folders, profile + kUserFontsFolder);
        }
        return folders;
    }

    // The machine's list first, then each user's.
    std::vector<std::string> ListInstalledFontFiles() const override {
        const std::optional<std::string> fontsFolder = SystemFontsFolder();
        std::vector<std::string> files;
        auto take = [&](HKEY root, const std::wstring& key) {
            for (const std::wstring& entry : ReadRegistryTexts(root, key)) {
                std::string file = Utf8FromWide(entry);
                if (IsFullPath(file)) {
                    files.push_back(std::move(file));
                } else if (fontsFolder && IsRelativePath(file)) {
                    files.push_back(*fontsFolder + file);
                }
            }
        };
        take(HKEY_LOCAL_MACHINE, kInstalledFontsKey);
        for (const std::wstring& user : ReadRegistrySubkeyNames(HKEY_USERS, L"")) {
            take(HKEY_USERS, user + L"\\" + kInstalledFontsKey);
        }
        return files;
    }
};

}  // namespace

std::unique_ptr<CKnownFontPlaces> CreateSystemKnownFontPlaces() {
    return std::make_unique<CWindowsFontPlaces>();
}

}  // namespace tovrel
