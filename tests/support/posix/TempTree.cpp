/*
 * Builds a test's files and folders under the scratch folder, whose path ends with '/', so names
 * are simply appended to it.
 */
#include "support/posix/TempTree.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tovrel {

std::string CTempTree::Path(std::string_view relative) const {
    return scratch_.Path() + std::string(relative);
}

std::string CTempTree::MakeFolder(std::string_view relative) const {
    std::string path = Path(relative);
    std::filesystem::create_directories(path);
    // Path("") is the root and has its slash already; "a/b" gains one.
    return path.ends_with('/') ? path : path + '/';
}

std::string CTempTree::WriteFile(std::string_view relative, std::string_view content) const {
    std::string path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Catches a failed open as well, since the stream stays in its failed state through write.
    if (!file) throw std::runtime_error("cannot write " + path);
    return path;
}

}  // namespace tovrel
