/*
 * Loads a package by reading its folder and then checking the resources read from it; the first
 * problem becomes the failure and the rest are optional extras.
 */
#include "tools/patchmaker/checks/LoadedPackage.h"

#include "tools/patchmaker/packagefolder/PackageFiles.h"

namespace tovrel {

int CLoadedPackage::Load(const std::string& folder, PackageFailure* failure,
                         std::vector<std::string>* otherProblems) {
    // The old check borrows the resources of folder_, so it goes before the folder is read again.
    // After a failed read Check() therefore answers null.
    check_.reset();
    if (!folder_.Read(folder, failure)) return 0;
    check_ = std::make_unique<CPackageCheck>(folder_.Resources());
    std::vector<std::string> problems = check_->Problems();
    if (problems.empty()) return 1;
    *failure = {JoinPackagePath(folder, kManifestFileName), problems.front()};
    if (otherProblems != nullptr) otherProblems->assign(problems.begin() + 1, problems.end());
    return 0;
}

}  // namespace tovrel
