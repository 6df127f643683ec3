#pragma once
// Reads a package folder the way the build embeds it (cmake/EmbedPackage.cmake): manifest.ini
// made UTF-8 (see package/ManifestText.h), the patch file of every [UPDATE_FONT] entry 1..MAXNUM
// under the resource id its FONT_RESNUM gives with its digest file when there is one, and
// download-ids.txt when the folder has one. A folder
// the build would refuse is refused here with the same reasons.

#include <cstdint>
#include <string>
#include <vector>

#include "package/ManifestText.h"
#include "platform/MemoryResourceProvider.h"

namespace tovrel {

// One [UPDATE_FONT] entry as the build embeds it.
struct SPackageEntry {
    int number = 0;         // n of FONT_PAFILEn, from 1
    std::string patchFile;  // FONT_PAFILEn: a file name in the package folder
    uint16_t resourceId = 0;
    size_t patchSize = 0;
    bool hasSum = false;  // the patch's digest file (FONT_PAFILEn + ".sum") is there
};

// What is wrong with a package: the file it is about (a path) and why, one line.
struct SPackageFailure {
    std::string file;
    std::string reason;
};

class CPackageFolderReader {
  public:
    // Reads the folder `folder`. Answers 1 when the build would embed it; otherwise 0 with
    // *failure.
    [[nodiscard]] int Read(const std::string& folder, SPackageFailure* failure);

    // The package's files as the program's resources.
    const CMemoryResourceProvider& Resources() const { return resources_; }
    const SManifestText& Manifest() const { return manifest_; }
    const std::vector<SPackageEntry>& Entries() const { return entries_; }

  private:
    [[nodiscard]] int ReadEntries(const std::string& folder, SPackageFailure* failure);

    CMemoryResourceProvider resources_;
    SManifestText manifest_;
    std::vector<SPackageEntry> entries_;
};

}  // namespace tovrel
