/*
 * Lends the fuzz targets bytes from the source tree and a path that holds the current input. The
 * first WriteInputFile creates a folder named after the process id, so fuzzers running side by
 * side do not overwrite each other's inputs, and the folder object's destructor removes it at
 * normal exit.
 */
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

namespace {

// This process's folder for its input files, removed with them when the process ends.
class CInputFolder {
  public:
    CInputFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tovrel-fuzz-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~CInputFolder() {
        std::error_code ignored;
        // The error_code overload reports failure without throwing a filesystem error, which must
        // not leave a destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    CInputFolder(const CInputFolder&) = delete;
    CInputFolder& operator=(const CInputFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

std::string WriteInputFile(const uint8_t* data, size_t size, const std::string& fileName) {
    static const CInputFolder folder;
    const std::string path = (folder.Path() / fileName).string();
    // The temporary stream closes at the end of this statement, before the caller opens the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace tovrel
