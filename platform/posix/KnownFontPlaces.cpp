// The font places of a Linux system: the font folders of every user's home (from the user
// database and the folders of /home), fontconfig's system folders from its configuration file,
// and the files fontconfig lists as installed, asked of fc-list.

#include "platform/KnownFontPlaces.h"

#include <pwd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "platform/FolderListing.h"
#include "platform/SystemProgram.h"
#include "platform/posix/FontConfigLists.h"

namespace tovrel {

namespace {

constexpr const char* kFontConfigFile = "/etc/fonts/fonts.conf";
constexpr const char* kHomesFolder = "/home/";
constexpr std::chrono::seconds kFontListLimit{30};
constexpr size_t kFontListMaxBytes = 64u << 20;

std::optional<std::string> ReadTextFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The home folders of the users of the user database and of the folders of /home, each once.
std::set<std::string> HomeFolders() {
    std::set<std::string> homes;
    setpwent();
    while (const passwd* user = getpwent()) {
        if (user->pw_dir != nullptr) homes.insert(user->pw_dir);
    }
    endpwent();
    for (const FolderEntry& entry : ListFolder(kHomesFolder)) {
        if (entry.isFolder) homes.insert(kHomesFolder + entry.name);
    }
    return homes;
}

class CFontConfigPlaces : public CKnownFontPlaces {
  public:
    std::vector<std::string> ListFontFolders() const override {
        std::vector<std::string> folders;
        if (std::optional<std::string> configuration = ReadTextFile(kFontConfigFile)) {
            folders = ParseFontConfigFolders(*configuration);
        }
        for (const std::string& home : HomeFolders()) {
            for (std::string& folder : UserFontFolders(home)) folders.push_back(std::move(folder));
        }
        return folders;
    }

    std::vector<std::string> ListInstalledFontFiles() const override {
        std::optional<std::string> output = ReadSystemProgramOutput(
            "fc-list", {"--format", "%{file}\\n"}, kFontListLimit, kFontListMaxBytes);
        if (!output) return {};
        return ParseFontListOutput(*output);
    }
};

}  // namespace

std::unique_ptr<CKnownFontPlaces> CreateSystemKnownFontPlaces() {
    return std::make_unique<CFontConfigPlaces>();
}

}  // namespace tovrel
