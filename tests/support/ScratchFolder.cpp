#include "support/ScratchFolder.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/PathNames.h"
#include "support/FileHelpers.h"

namespace tovrel {

CScratchFolder::CScratchFolder() {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const std::filesystem::path folder =
            temporary / ("tovrel-test-" + std::to_string(random()));
        // Only the test's own new folder will do: create_directory answers false for one that
        // exists already.
        if (std::filesystem::create_directory(folder)) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
            const std::u8string name = folder.u8string();
            path_ = std::string(name.begin(), name.end()) + kPathSeparator;
        }
    }
    if (path_.empty()) throw std::runtime_error("cannot make a scratch folder");
}

CScratchFolder::~CScratchFolder() {
    std::error_code ignored;
#ifdef _WIN32
    // The "\\?\" form reaches what tests made beyond MAX_PATH.
    const std::filesystem::path folder = TestPath("\\\\?\\" + path_);
#else
    const std::filesystem::path folder = TestPath(path_);
#endif
    // Folders a test made unwritable must be writable again before they can be emptied.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace tovrel
