/*
 * Lists what is left in the overriding folder: first the entries beside the program's private
 * folder, then those inside it, prefixed with its name.
 */
#include "support/TemporaryFolderOverride.h"

#include <filesystem>
#include <stdexcept>

#include "platform/FolderHandle.h"
#include "platform/PrivateTemporaryFolder.h"
#include "support/FileHelpers.h"

namespace tovrel {

std::string PrivateTemporaryFolderPath() {
    const CFolderHandle* folder = PrivateTemporaryFolder();
    if (folder == nullptr) throw std::runtime_error("no private temporary folder");
    return folder->FolderPath();
}

std::vector<std::string> CTemporaryFolderOverride::LeftoverNames() const {
    const std::string own = PrivateTemporaryFolderPath();
    // `own` ends with a separator, so filename() alone would be empty; parent_path() turns
    // "/tmp/x/" into "/tmp/x", which gives "x".
    const std::string ownName =
        std::filesystem::path(TestPath(own)).parent_path().filename().string();
    std::vector<std::string> names;
    for (const std::string& name : TestFolderNames(folder_)) {
        if (name != ownName) names.push_back(name);
    }
    for (const std::string& name : TestFolderNames(own)) {
        if (name != CFolderHandle::kInUseMarkName) names.push_back(ownName + "/" + name);
    }
    return names;
}

}  // namespace tovrel
