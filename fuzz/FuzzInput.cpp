#include "fuzz/FuzzInput.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tovrel {

std::vector<uint8_t> ReadSourceFile(const std::string& relative) {
    std::ifstream file(std::string(TOVREL_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>());
}

std::string WriteInputFile(const uint8_t* data, size_t size, const std::string& fileName) {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("tovrel-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    const std::string path = (folder / fileName).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace tovrel
