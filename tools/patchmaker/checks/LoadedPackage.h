#pragma once
// A package folder loaded the way the build embeds it and the program reads it: the folder's
// files as resources (CPackageFolderReader), then the program's manifest reader and catalogue
// over them (CPackageCheck).

#include <memory>
#include <string>

#include "tools/patchmaker/checks/PackageCheck.h"
#include "tools/patchmaker/packagefolder/PackageFolderReader.h"

namespace tovrel {

class CLoadedPackage {
  public:
    // Answers 1 when the build would embed the folder and the program would use the package
    // (CPackageCheck::Problems finds nothing). Otherwise 0 with *failure: the first fault, the
    // others in *otherProblems when it is given.
    [[nodiscard]] int Load(const std::string& folder, PackageFailure* failure,
                           std::vector<std::string>* otherProblems = nullptr);

    const CPackageFolderReader& Folder() const { return folder_; }
    // Null until the folder has been read.
    const CPackageCheck* Check() const { return check_.get(); }

  private:
    CPackageFolderReader folder_;
    std::unique_ptr<CPackageCheck> check_;
};

}  // namespace tovrel
