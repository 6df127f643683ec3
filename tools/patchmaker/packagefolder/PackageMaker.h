#pragma once
// Makes an update package from release pairs: one patch per font, named after the old release's
// file (the name the font is installed under), with the digest file of its revised font beside
// it (NAME.pa.sum), the manifest, and the download IDs when there are any. What the maker refuses
// is what the build or the program would refuse of a single font; CLoadedPackage checks the package
// as a whole once it is written.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/patchmaker/packagefolder/PackageFolderReader.h"

namespace tovrel {

// One font of the package: its two releases and its line in the introduction.
struct PackageFont {
    std::string oldPath;      // the release installed now; its file name is the installed name
    std::string newPath;      // the revised release
    std::string displayName;  // e.g. "Example Sans Regular"
};

struct PackageRequest {
    std::string title;  // the introduction's first sentence
    std::vector<PackageFont> fonts;
    std::vector<std::string> downloadIds;  // file names the download service stores fonts as
};

struct PackageFile {
    std::string name;  // file name in the package folder
    std::vector<uint8_t> bytes;
};

struct MadePackage {
    // The manifest first, then each font's patch and digest file in font order, then the
    // download IDs.
    std::vector<PackageFile> files;
    std::vector<std::string> warnings;  // "<file>: <what the maker should know>"
};

// Answers 1 with *package filled, or 0 with *failure naming the font's file (or the
// option) at fault and why; *package is then left as it was.
[[nodiscard]] int MakePackage(const PackageRequest& request, MadePackage* package,
                              PackageFailure* failure);

}  // namespace tovrel
