#include "platform/posix/FontCacheRefresh.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <set>

#include "platform/posix/DescriptorCloser.h"

namespace tovrel {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Whether others than the folder's owner may add, rename or remove its names.
bool IsOpenToOthers(const struct stat& status) {
    return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0;
}

// The user whose rights the folder at `path` needs: 0 when every folder from the root down to
// it is the administrator's, else the one other user who owns some of them; nothing when that
// cannot be told safely.
std::optional<uint32_t> RefreshingUser(const std::string& path) {
    if (!path.starts_with('/')) return std::nullopt;
    int folder = open("/", kFolderFlags);
    std::set<uid_t> owners;
    size_t start = 1;
    for (;;) {
        if (folder < 0) return std::nullopt;
        CDescriptorCloser closer(folder);
        struct stat status {};
        if (fstat(folder, &status) != 0 || IsOpenToOthers(status)) return std::nullopt;
        if (status.st_uid != 0) owners.insert(status.st_uid);
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        while (start < path.size() && end == start) {  // doubled separators
            end = path.find('/', ++start);
            if (end == std::string::npos) end = path.size();
        }
        if (start >= path.size()) break;
        const std::string component = path.substr(start, end - start);
        start = end + 1;
        if (component == "." || component == "..") return std::nullopt;
        folder = openat(folder, component.c_str(), kFolderFlags);
    }
    if (owners.size() > 1) return std::nullopt;
    return owners.empty() ? 0 : static_cast<uint32_t>(*owners.begin());
}

}  // namespace

std::map<uint32_t, std::vector<std::string>> PlanFontCacheRefresh(
    const std::vector<std::string>& folders) {
    std::map<uint32_t, std::vector<std::string>> plan;
    for (const std::string& folder : folders) {
        if (const std::optional<uint32_t> user = RefreshingUser(folder)) {
            plan[*user].push_back(folder);
        }
    }
    return plan;
}

}  // namespace tovrel
