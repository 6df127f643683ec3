#pragma once
// Reads a package folder as the build embeds it: manifest.ini made UTF-8 (package/ManifestText.h),
// the patch file of every [UPDATE_FONT] entry 1..MAXNUM under the resource id its FONT_RESNUM
// gives with its digest file when there is one, and download-ids.txt when the folder has one.
// The build takes its list of resources from here (`tovrel-patch resources`), so a folder this
// refuses is a folder the build refuses, for the same reason.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "package/ManifestText.h"
#include "platform/MemoryResourceProvider.h"

namespace tovrel {

// One [UPDATE_FONT] entry as the build embeds it.
struct PackageEntry {
    int number = 0;         // n of FONT_PAFILEn, from 1
    std::string patchFile;  // FONT_PAFILEn: a file name in the package folder
    uint16_t resourceId = 0;
    size_t patchSize = 0;
    bool hasSum = false;  // the patch's digest file (FONT_PAFILEn + ".sum") is there
};

// One resource of the package and the file it is embedded from.
struct PackageResourceFile {
    std::string type;  // package/PackageFormat.h
    uint16_t id = 0;
    // The file in the package folder; for the manifest, manifest.ini as the maker wrote it,
    // whose UTF-8 text (CPackageFolderReader::Manifest) is what is embedded.
    std::string path;
};

// What is wrong with a package: the file it is about (a path) and why, one line.
struct PackageFailure {
    std::string file;
    std::string reason;
};

class CPackageFolderReader {
  public:
    // Reads the folder `folder`. Answers 1 when the build would embed it; otherwise 0 with
    // *failure.
    [[nodiscard]] int Read(const std::string& folder, PackageFailure* failure);

    // The package's files as the program's resources.
    const CMemoryResourceProvider& Resources() const { return resources_; }
    const ManifestText& Manifest() const { return manifest_; }
    const std::vector<PackageEntry>& Entries() const { return entries_; }
    // The package's resources in the order they were read: the manifest first.
    const std::vector<PackageResourceFile>& Files() const { return files_; }

  private:
    [[nodiscard]] int ReadEntries(const std::string& folder, PackageFailure* failure);
    void Embed(std::string_view type, uint16_t id, const std::string& path,
               std::vector<uint8_t> bytes);

    CMemoryResourceProvider resources_;
    ManifestText manifest_;
    std::vector<PackageEntry> entries_;
    std::vector<PackageResourceFile> files_;
};

}  // namespace tovrel
