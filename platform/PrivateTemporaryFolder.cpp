#include "platform/PrivateTemporaryFolder.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <random>

#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/Folders.h"
#include "platform/PathNames.h"
#include "platform/ProcessId.h"
#include "platform/TemporaryFolder.h"

namespace tovrel {

namespace {

constexpr unsigned kOwnerOnly = 0700;
// A name already taken is tried again under another; every attempt failing means the temporary
// folder takes no folder at all.
constexpr int kNameAttempts = 16;

// "tovrel-" and 16 hexadecimal digits from the system's random source.
std::string UnforeseeableName() {
    std::random_device source;
    const uint64_t value = (uint64_t{source()} << 32) | source();
    char digits[17] = {};
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return std::string("tovrel-") + digits;
}

std::optional<std::string> MakePrivateFolder(const std::string& temporaryFolder) {
    if (temporaryFolder.empty()) return std::nullopt;
    try {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const std::string path = temporaryFolder + UnforeseeableName();
            if (CreateFolderExclusive(path, kOwnerOnly)) return path + kPathSeparator;
        }
    } catch (const std::exception&) {
        // No random source: no name that others cannot foresee.
    }
    return std::nullopt;
}

// Removes the folder and the files left in it (there are no subfolders: the program makes none).
void RemoveWithFiles(const std::string& folder) {
    for (const FolderEntry& entry : ListFolder(folder)) {
        if (!entry.isFolder) (void)RemoveFile(folder + entry.name);
    }
    (void)RemoveEmptyFolder(folder);
}

// The private folders this process uses, by temporary folder; each is removed when the process
// that made it ends.
class CPrivateFolders {
  public:
    ~CPrivateFolders() {
        for (const auto& [temporaryFolder, folder] : folders_) {
            if (folder.maker == CurrentProcessId()) RemoveWithFiles(folder.path);
        }
    }

    std::optional<std::string> For(const std::string& temporaryFolder) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto known = folders_.find(temporaryFolder);
        if (known != folders_.end() && IsFolder(known->second.path)) return known->second.path;
        std::optional<std::string> made = MakePrivateFolder(temporaryFolder);
        if (made) folders_[temporaryFolder] = {*made, CurrentProcessId()};
        return made;
    }

  private:
    struct SFolder {
        std::string path;
        uint64_t maker = 0;  // the process that made it
    };

    std::mutex mutex_;
    std::map<std::string, SFolder> folders_;
};

}  // namespace

std::optional<std::string> PrivateTemporaryFolder() {
    static CPrivateFolders folders;
    return folders.For(GetTemporaryFolder());
}

}  // namespace tovrel
