#pragma once
// Whether a path lies where the drive walk goes: on a searched drive, reached from its root
// through real folders of the same filesystem only, never through a symbolic link or a folder
// on which another drive is mounted. Roots and names compare as the system compares them (on
// Windows, whatever their case), so a path may be spelt otherwise than the listings spell it.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/FolderListing.h"

namespace tovrel {

class CReachablePaths {
  public:
    // `roots` are every drive root the system listed, `searchedRoots` those the walk searches.
    CReachablePaths(const std::vector<std::string>& roots, std::set<std::string> searchedRoots);

    // True when the folder `path` (ending with the path separator) is a searched root, or a real
    // subfolder of a reachable folder.
    bool IsReachableFolder(const std::string& path);

    // True when `path` names a regular file of a reachable folder.
    bool IsReachableFile(const std::string& path);

  private:
    // True when the listing of `folder` holds `name` as a folder or as a file.
    bool Lists(const std::string& folder, const std::string& name, bool isFolder);

    std::set<std::string> roots_;
    std::set<std::string> searchedRoots_;
    std::map<std::string, bool> reachableFolders_;
    std::map<std::string, std::vector<FolderEntry>> listings_;
};

}  // namespace tovrel
