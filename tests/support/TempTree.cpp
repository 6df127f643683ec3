/*
 * Turns relative names into full paths under the scratch folder and makes files and folders there;
 * both makers go through Path and create missing parents first.
 */
#include "support/TempTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/PathNames.h"
#include "support/FileHelpers.h"

namespace tovrel {

std::string CTempTree::Path(std::string_view relative) const {
    return NativeSeparators(scratch_.Path() + std::string(relative));
}

std::string CTempTree::MakeFolder(std::string_view relative) const {
    std::string path = Path(relative);
    std::filesystem::create_directories(TestPath(path));
    // An empty `relative` gives the root, which ends with the separator already, so none is added
    // twice.
    return path.ends_with(kPathSeparator) ? path : path + kPathSeparator;
}

std::string CTempTree::WriteFile(std::string_view relative, std::string_view content) const {
    std::string path = Path(relative);
    std::filesystem::create_directories(TestPath(path).parent_path());
    std::ofstream file(TestPath(path), std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    // A failed open also leaves the stream in a failed state, so it is caught here.
    if (!file) throw std::runtime_error("cannot write " + path);
    return path;
}

}  // namespace tovrel
