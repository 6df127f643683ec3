#include "platform/PrivateRuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/TemporaryFolder.h"

namespace tovrel {

namespace {

// True when `folder` is a real folder (not a link) of the running user that only it can write.
bool IsPrivateFolder(std::string folder) {
    // A trailing separator would make lstat follow a link.
    while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    struct stat info {};
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string WithSeparator(std::string folder) {
    if (!folder.ends_with('/')) folder += '/';
    return folder;
}

}  // namespace

std::optional<std::string> PrivateRuntimeFolder() {
    if (geteuid() == 0) {
        if (IsPrivateFolder("/run")) return std::string("/run/");
    } else {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime)) {
            return WithSeparator(runtime);
        }
    }
    const std::string own = GetTemporaryFolder() + "tovrel-" + std::to_string(geteuid());
    mkdir(own.c_str(), 0700);
    if (IsPrivateFolder(own)) return own + "/";
    return std::nullopt;
}

}  // namespace tovrel
