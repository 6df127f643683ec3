#include "platform/PrivateTemporaryFolder.h"

#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <mutex>
#include <random>

#include "platform/FolderHandle.h"
#include "platform/FolderListing.h"
#include "platform/Folders.h"
#include "platform/PathNames.h"
#include "platform/ProcessId.h"
#include "platform/TemporaryFolder.h"

namespace tovrel {

namespace {

// A name already taken is tried again under another; every attempt failing means the temporary
// folder takes no folder at all.
constexpr int kNameAttempts = 16;
constexpr std::string_view kNamePrefix = "tovrel-";
constexpr size_t kNameDigits = 16;

// "tovrel-" and 16 hexadecimal digits from the system's random source.
std::string UnforeseeableName() {
    std::random_device source;
    const uint64_t value = (uint64_t{source()} << 32) | source();
    char digits[kNameDigits + 1] = {};
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    return std::string(kNamePrefix) + digits;
}

bool IsPrivateFolderName(std::string_view name) {
    if (!name.starts_with(kNamePrefix) || name.size() != kNamePrefix.size() + kNameDigits) {
        return false;
    }
    return name.substr(kNamePrefix.size()).find_first_not_of("0123456789abcdef") ==
           std::string_view::npos;
}

// Removes the files left in the open `folder` (there are no subfolders: the program makes none
// that outlive their use), closes it and removes it from `parent`, where it is `name`.
void RemoveWithFiles(CFolderHandle* folder, const CFolderHandle& parent, const std::string& name) {
    for (const FolderEntry& entry : ListFolder(*folder)) {
        if (!entry.isFolder) (void)folder->RemoveFile(entry.name);
    }
    (void)folder->CloseAndRemove(parent, name);
}

// Removes the private folders of the running user in `parent` that no process marks in use:
// their makers were killed before they could remove them.
void RemoveStaleFolders(const CFolderHandle& parent) {
    for (const FolderEntry& entry : ListFolder(parent)) {
        if (!entry.isFolder || !IsPrivateFolderName(entry.name)) continue;
        const std::optional<CFolderHandle::FileFacts> facts = parent.DescribeFile(entry.name);
        CFolderHandle stale;
        if (!facts || !facts->isOwnedByUser || !stale.OpenSubfolder(parent, entry.name) ||
            !stale.TakeForRemoval()) {
            continue;
        }
        RemoveWithFiles(&stale, parent, entry.name);
    }
}

// Opens the folder the private folder goes into: the temporary folder when no other user can
// meddle with its names, else the system's.
bool OpenTrustedParent(const std::string& temporaryFolder, CFolderHandle* parent) {
    if (temporaryFolder.empty() || !parent->OpenFolder(temporaryFolder, PathLinks::Followed)) {
        return false;
    }
    return parent->IsGuardedFromOthers() ||
           parent->OpenFolder(GetSystemTemporaryFolder(), PathLinks::Followed);
}

// A private folder, open, with the folder it was made in.
struct PrivateFolder {
    CFolderHandle parent;
    CFolderHandle folder;
    std::string name;
    uint64_t maker = 0;  // the process that made it
};

bool MakePrivateFolder(const std::string& temporaryFolder, PrivateFolder* made) {
    if (!OpenTrustedParent(temporaryFolder, &made->parent)) return false;
    RemoveStaleFolders(made->parent);
    try {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string name = UnforeseeableName();
            if (!made->parent.CreateOwnerOnlySubfolder(name)) continue;
            // A process starting meanwhile may take the new folder, not yet marked, for one a
            // killed run left, and remove it: then it is made again under another name.
            if (made->folder.OpenSubfolder(made->parent, name) && made->folder.MarkInUse()) {
                made->name = std::move(name);
                made->maker = CurrentProcessId();
                return true;
            }
            (void)made->folder.CloseAndRemove(made->parent, name);
        }
    } catch (const std::exception&) {
        // No random source: no name that others cannot foresee.
    }
    return false;
}

// The private folders this process made, by temporary folder; each is removed when the process
// that made it ends. Every folder made stays open until then, so that a handle given out never
// goes stale.
class CPrivateFolders {
  public:
    void RemoveMadeByThisProcess() {
        for (PrivateFolder& made : made_) {
            if (made.maker == CurrentProcessId()) {
                RemoveWithFiles(&made.folder, made.parent, made.name);
            }
        }
    }

    const CFolderHandle* For(const std::string& temporaryFolder) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto known = current_.find(temporaryFolder);
        if (known != current_.end() && IsFolder(known->second->folder.FolderPath())) {
            return &known->second->folder;
        }
        PrivateFolder& made = made_.emplace_back();
        if (!MakePrivateFolder(temporaryFolder, &made)) {
            made_.pop_back();
            return nullptr;
        }
        current_[temporaryFolder] = &made;
        return &made.folder;
    }

  private:
    std::mutex mutex_;
    std::list<PrivateFolder> made_;
    std::map<std::string, PrivateFolder*> current_;
};

// Never destroyed: an object destroyed later at exit (a static holding a handle given out) may
// still use its handle, which the clean-up at exit closes but does not free.
CPrivateFolders& Folders() {
    static CPrivateFolders* const folders = [] {
        auto* all = new CPrivateFolders;
        std::atexit([] { Folders().RemoveMadeByThisProcess(); });
        return all;
    }();
    return *folders;
}

}  // namespace

const CFolderHandle* PrivateTemporaryFolder() {
    return Folders().For(GetTemporaryFolder());
}

int RemovePrivateTemporaryFile(const std::string& path) {
    const CFolderHandle* folder = PrivateTemporaryFolder();
    if (folder == nullptr || !path.starts_with(folder->FolderPath())) return 0;
    const std::string name = path.substr(folder->FolderPath().size());
    if (name.empty() || name.find(kPathSeparator) != std::string::npos) return 0;
    return folder->RemoveFile(name);
}

}  // namespace tovrel
