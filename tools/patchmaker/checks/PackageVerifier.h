#pragma once
// Tries a package the way the program would use it on a maker's own fonts: for each font, the
// old release and each customer copy is copied to a private temporary folder and revised there
// by the program's engine, and the result is compared with the new release (CheckRevisedCopy).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/patchmaker/checks/LoadedPackage.h"

namespace tovrel {

// What became of one font of the package.
struct FontVerdict {
    std::string fontFile;  // the installed file name, e.g. "ExampleSans-Regular.otf"
    bool ok = false;
    std::string summary;     // when ok: what was revised
    std::string failedFile;  // when not ok: the file at fault
    std::string reason;      // when not ok: why
};

// Where the two releases of one font are.
struct ReleasePaths {
    std::string oldPath;
    std::string newPath;
};

class CPackageVerifier {
  public:
    // The releases of manifest entry `index` (from 0), whose target is `target`.
    using ReleaseLocator = std::function<ReleasePaths(size_t index, const TargetFontInfo& target)>;

    // `package` must be loaded without problems. Customer copies are found in `customerFolder`
    // (when given) by the names the program would match to each font.
    CPackageVerifier(const CLoadedPackage& package, ReleaseLocator releases,
                     std::optional<std::string> customerFolder);

    // Releases kept in two folders under the installed file name.
    static ReleaseLocator InFolders(std::string oldFolder, std::string newFolder);

    // One verdict per manifest entry, in manifest order.
    std::vector<FontVerdict> Run() const;

  private:
    FontVerdict VerifyFont(const TargetFontInfo& target, const ReleasePaths& releases,
                           const std::string& workFolder) const;

    const CLoadedPackage& package_;
    ReleaseLocator releases_;
    std::optional<std::string> customerFolder_;
};

}  // namespace tovrel
