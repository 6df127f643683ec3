/*
 * Reads, writes and examines files for the tests through standard streams and std::filesystem.
 * Every function that touches the disk first converts its UTF-8 string with TestPath. Failures to
 * write, to read bytes or to make a folder throw, whereas ReadTestText returns an empty text.
 */
#include "support/FileHelpers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace tovrel {

std::string NativeSeparators(std::string text) {
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::replace(text.begin(), text.end(), '/', separator);
    return text;
}

std::filesystem::path TestPath(const std::string& path) {
    // The char8_t string marks the bytes as UTF-8; a plain string would be taken in the system's
    // narrow encoding on Windows.
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

void WriteTestFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(TestPath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Catches a failed open as well, since writing to an unopened stream leaves it failed.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> ReadTestFile(const std::string& path) {
    std::ifstream in(TestPath(path), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool TestFileExists(const std::string& path) {
    std::error_code ignored;
    // Looks at a link itself, so a link whose target is gone still counts as existing.
    return std::filesystem::symlink_status(TestPath(path), ignored).type() !=
           std::filesystem::file_type::not_found;
}

unsigned TestFilePermissions(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(TestPath(path), error);
    if (error || !std::filesystem::exists(status)) return 0;
    return static_cast<unsigned>(status.permissions() & std::filesystem::perms::mask);
}

std::string ReadTestText(const std::string& path) {
    std::ifstream file(TestPath(path), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> TestFolderNames(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TestPath(path))) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // Directory iteration has no fixed order, so tests could not compare the list unsorted.
    std::sort(names.begin(), names.end());
    return names;
}

void MakeTestFolder(const std::string& path) {
    std::error_code error;
    // Also false, without an error code, when the folder already exists, so that case throws too.
    if (!std::filesystem::create_directory(TestPath(path), error)) {
        throw std::runtime_error("cannot make the folder " + path);
    }
}

}  // namespace tovrel
