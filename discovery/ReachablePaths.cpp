/*
 * Decides reachability by working from a path up to a drive root, then confirming each name on the
 * way back down in its parent's listing. Files and folders share that recursion. Folder answers
 * and listings are kept for the object's lifetime, so later changes on disk go unnoticed.
 */
#include "discovery/ReachablePaths.h"

#include <algorithm>
#include <utility>

#include "platform/PathNames.h"

namespace tovrel {

namespace {

// `path` split after its last path separator into its folder and its last name; an empty folder
// when it has no separator.
std::pair<std::string, std::string> SplitLast(const std::string& path) {
    const size_t separator = path.rfind(kPathSeparator);
    if (separator == std::string::npos) return {};
    return {path.substr(0, separator + 1), path.substr(separator + 1)};
}

// Whether `names` holds `name` as the system compares names (on Windows, whatever its case).
bool HoldsName(const std::set<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& each) { return IsSameFileName(each, name); });
}

}  // namespace

CReachablePaths::CReachablePaths(const std::vector<std::string>& roots,
                                 std::set<std::string> searchedRoots)
    : roots_(roots.begin(), roots.end()), searchedRoots_(std::move(searchedRoots)) {}

bool CReachablePaths::IsReachableFolder(const std::string& path) {
    if (auto known = reachableFolders_.find(path); known != reachableFolders_.end()) {
        return known->second;
    }
    bool reachable = false;
    // Roots are tested before parents: a listed root that is not searched ends the climb with
    // false, even when its parent folder lies on a searched drive.
    if (HoldsName(roots_, path)) {
        reachable = HoldsName(searchedRoots_, path);
    } else if (path.ends_with(kPathSeparator)) {
        // Dropping the final separator makes the split yield the folder's own name: "/a/b/" gives
        // "/a/" and "b". The parent keeps its separator, as the recursive call requires, and is
        // shorter, so the recursion ends.
        const auto [parent, name] = SplitLast(path.substr(0, path.size() - 1));
        reachable = !parent.empty() && IsReachableFolder(parent) && Lists(parent, name, true);
    }
    reachableFolders_[path] = reachable;
    return reachable;
}

bool CReachablePaths::IsReachableFile(const std::string& path) {
    const auto [folder, name] = SplitLast(path);
    return !folder.empty() && IsReachableFolder(folder) && Lists(folder, name, false);
}

bool CReachablePaths::Lists(const std::string& folder, const std::string& name, bool isFolder) {
    auto listing = listings_.find(folder);
    // An empty listing is kept too, so no folder is listed twice under one spelling.
    if (listing == listings_.end()) listing = listings_.emplace(folder, ListFolder(folder)).first;
    return std::any_of(listing->second.begin(), listing->second.end(),
                       [&](const FolderEntry& each) {
                           return each.isFolder == isFolder && IsSameFileName(each.name, name);
                       });
}

}  // namespace tovrel
