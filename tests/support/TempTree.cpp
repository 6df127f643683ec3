#include "TempTree.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

CTempTree::CTempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovrel-tree-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root_ = std::string(name.data()) + '/';
}

CTempTree::~CTempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string CTempTree::Path(std::string_view relative) const {
    return root_ + std::string(relative);
}

std::string CTempTree::MakeFolder(std::string_view relative) const {
    std::string path = Path(relative);
    std::filesystem::create_directories(path);
    return path.ends_with('/') ? path : path + '/';
}

std::string CTempTree::WriteFile(std::string_view relative, std::string_view content) const {
    std::string path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
    return path;
}
