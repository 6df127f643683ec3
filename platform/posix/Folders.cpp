/*
 * Creates, flushes, removes and examines folders by path, each call standing alone and answering 1
 * or 0. An examination that fails also answers 0.
 */
#include "platform/Folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tovrel {

// The process's umask can still take bits away from the mode.
int CreateFolderExclusive(const std::string& path, unsigned mode) {
    // mkdir never follows a link and fails with EEXIST for any existing name.
    return mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0 ? 1 : 0;
}

// Makes new, renamed or removed entries of the folder durable, which flushing a file alone does
// not promise.
int FlushFolder(const std::string& path) {
    int descriptor;
    do {
        descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) return 0;
    const bool flushed = fsync(descriptor) == 0;
    close(descriptor);
    return flushed ? 1 : 0;
}

// rmdir refuses a folder with entries; one already gone counts as success.
int RemoveEmptyFolder(const std::string& path) {
    return rmdir(path.c_str()) == 0 || errno == ENOENT ? 1 : 0;
}

int IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? 1 : 0;
}

// A 0 can also mean that the folder could not be opened.
int IsEmptyFolder(const std::string& path) {
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr) return 0;
    bool empty = true;
    while (const dirent* entry = readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    closedir(folder);
    return empty ? 1 : 0;
}

}  // namespace tovrel
