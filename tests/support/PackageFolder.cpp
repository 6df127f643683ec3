#include "support/PackageFolder.h"

#include <gtest/gtest.h>

#include "tools/patchmaker/packagefolder/PackageFolderReader.h"

namespace tovrel {

CMemoryResourceProvider LoadPackageFolder(const std::string& folder) {
    CPackageFolderReader package;
    PackageFailure failure;
    // Without its '/': the reader adds the system's separator.
    if (!package.Read(folder.substr(0, folder.size() - 1), &failure)) {
        ADD_FAILURE() << failure.file << ": " << failure.reason;
        return {};
    }
    return package.Resources();
}

}  // namespace tovrel
