#pragma once
// Writes a package folder so that it appears whole or not at all: the files go into a new
// folder beside the target, are flushed to disk and checked there, and the folder is then
// renamed into place in one step.

#include <functional>
#include <string>
#include <vector>

#include "tools/patchmaker/packagefolder/PackageFolderReader.h"
#include "tools/patchmaker/packagefolder/PackageMaker.h"

namespace tovrel {

// Checks a written folder (its path given) before it is put in place; answers 1 to go on,
// or 0 with *failure.
using PackageFolderCheck = std::function<int(const std::string& folder, PackageFailure* failure)>;

// Writes `files` as the folder `folder`, which must not exist or be an empty folder.
// Answers 1 once the folder is in place with every file on disk. Otherwise 0 with *failure,
// and `folder` is as it was, with nothing left beside it.
[[nodiscard]] int WritePackageFolder(const std::string& folder,
                                     const std::vector<PackageFile>& files,
                                     const PackageFolderCheck& check, PackageFailure* failure);

}  // namespace tovrel
