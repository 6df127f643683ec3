#include "platform/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/FolderHandle.h"

namespace tovrel {

namespace {

class COpenFolder {
  public:
    // Opens the folder itself, never a symbolic link put in its place since it was listed.
    // A trailing separator would make the system follow a link after all, so it is dropped.
    explicit COpenFolder(std::string path) {
        if (path.size() > 1 && path.ends_with('/')) path.pop_back();
        Take(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    // Opens the folder that the descriptor `folder` holds afresh, so that its listing starts
    // at its first entry and the descriptor stays its holder's.
    explicit COpenFolder(int folder) {
        Take(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    ~COpenFolder() {
        if (folder_ != nullptr) closedir(folder_);
    }
    COpenFolder(const COpenFolder&) = delete;
    COpenFolder& operator=(const COpenFolder&) = delete;

    DIR* get() const { return folder_; }

  private:
    void Take(int fd) {
        if (fd < 0) return;
        folder_ = fdopendir(fd);
        if (folder_ == nullptr) close(fd);
    }

    DIR* folder_ = nullptr;
};

bool IsDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// What an entry is, told from the entry's own type where the filesystem gives it and from its
// status otherwise. Symbolic links are never looked through: a link to a font is not the font,
// which is listed where it lives.
enum class EntryKind { kFolder, kFile, kOther };

EntryKind KindOf(int folderFd, dev_t folderDevice, const dirent& entry) {
    if (entry.d_type == DT_REG) return EntryKind::kFile;
    if (entry.d_type != DT_DIR && entry.d_type != DT_UNKNOWN) return EntryKind::kOther;
    struct stat status;
    if (fstatat(folderFd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return EntryKind::kOther;
    }
    if (S_ISDIR(status.st_mode)) {
        return status.st_dev == folderDevice ? EntryKind::kFolder : EntryKind::kOther;
    }
    return S_ISREG(status.st_mode) ? EntryKind::kFile : EntryKind::kOther;
}

std::vector<FolderEntry> ListOpenFolder(const COpenFolder& folder) {
    std::vector<FolderEntry> entries;
    if (folder.get() == nullptr) return entries;
    int folderFd = dirfd(folder.get());
    struct stat folderStatus;
    if (fstat(folderFd, &folderStatus) != 0) return entries;
    while (const dirent* entry = readdir(folder.get())) {
        if (IsDotOrDotDot(entry->d_name)) continue;
        EntryKind kind = KindOf(folderFd, folderStatus.st_dev, *entry);
        if (kind == EntryKind::kOther) continue;
        entries.push_back(FolderEntry{entry->d_name, kind == EntryKind::kFolder});
    }
    return entries;
}

}  // namespace

std::vector<FolderEntry> ListFolder(const std::string& folderPath) {
    return ListOpenFolder(COpenFolder(folderPath));
}

std::vector<FolderEntry> ListFolder(const CFolderHandle& folder) {
    if (!folder.IsOpen()) return {};
    return ListOpenFolder(COpenFolder(static_cast<int>(folder.Handle())));
}

bool IsSameFileName(std::string_view first, std::string_view second) {
    return first == second;
}

}  // namespace tovrel
