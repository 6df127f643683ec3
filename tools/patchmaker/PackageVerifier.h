#pragma once
// Tries a package the way the program would use it on a maker's own fonts: for each font, the
// old release and each customer copy is copied to a private temporary folder and revised there
// by the program's engine, and the result is compared with the new release (CRevisedCopyCheck).

#include <optional>
#include <string>
#include <vector>

#include "tools/patchmaker/LoadedPackage.h"

namespace tovrel {

// What became of one font of the package.
struct SFontVerdict {
    std::string fontFile;  // the installed file name, e.g. "ExampleSans-Regular.otf"
    bool ok = false;
    std::string summary;     // when ok: what was revised
    std::string failedFile;  // when not ok: the file at fault
    std::string reason;      // when not ok: why
};

class CPackageVerifier {
  public:
    // `package` must be loaded without problems. The releases are found in `oldFolder` and
    // `newFolder` under the installed file name; customer copies in `customerFolder` (when
    // given) by the names the program would match to the font.
    CPackageVerifier(const CLoadedPackage& package, std::string oldFolder, std::string newFolder,
                     std::optional<std::string> customerFolder);

    // One verdict per manifest entry, in manifest order.
    std::vector<SFontVerdict> Run() const;

  private:
    SFontVerdict VerifyFont(const TargetFontInfo& target, const std::string& workFolder) const;

    const CLoadedPackage& package_;
    std::string oldFolder_;
    std::string newFolder_;
    std::optional<std::string> customerFolder_;
};

}  // namespace tovrel
