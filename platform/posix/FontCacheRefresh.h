#pragma once
// Whose rights refresh fontconfig's cache of each folder that held a revised font. fc-cache
// reads every file and link in the folders it is given and writes what it finds where its user
// keeps caches: run by the administrator on a folder a user can change, it would follow that
// user's links into folders only the administrator may read and write their names where the
// user can read them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tovrel {

// The folders (full paths) by the id of the user whose fc-cache refreshes them: a folder that
// only the administrator can change, it and every folder above it, by the administrator (0); a
// folder that one user owns, or that lies in a folder that user owns, by that user. A folder
// whose path holds a link, that cannot be examined, that lies in folders of several users, or
// on whose path a folder is open to others' writing (without the sticky bit) is refreshed by
// nobody: it is left to its users' own sessions, whose fontconfig notices changed files.
std::map<uint32_t, std::vector<std::string>> PlanFontCacheRefresh(
    const std::vector<std::string>& folders);

}  // namespace tovrel
