#include "support/TemporaryFolderOverride.h"

#include <cstdlib>
#include <filesystem>

#include "platform/PrivateTemporaryFolder.h"

namespace tovrel {

CTemporaryFolderOverride::CTemporaryFolderOverride(const std::string& folder) : folder_(folder) {
    if (const char* current = std::getenv("TMPDIR")) saved_ = current;
    setenv("TMPDIR", folder.c_str(), 1);
}

CTemporaryFolderOverride::~CTemporaryFolderOverride() {
    if (saved_) {
        setenv("TMPDIR", saved_->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

std::vector<std::string> CTemporaryFolderOverride::LeftoverNames() const {
    const std::filesystem::path own =
        std::filesystem::path(PrivateTemporaryFolder().value()).parent_path();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        if (entry.path() != own) names.push_back(entry.path().filename().string());
    }
    for (const auto& entry : std::filesystem::directory_iterator(own)) {
        names.push_back(own.filename().string() + "/" + entry.path().filename().string());
    }
    return names;
}

}  // namespace tovrel
