#pragma once
// A package of one patch given on the command line: the patch held as an in-memory resource, a
// one-entry manifest naming it for the font file stem `fontStem`, and the catalogue built from
// them, as the program builds its own from the embedded package.

#include <cstdint>
#include <string>
#include <vector>

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "platform/MemoryResourceProvider.h"

namespace tovrel {

class COneFontPackage {
  public:
    COneFontPackage(std::vector<uint8_t> patch, const std::string& fontStem);
    COneFontPackage(const COneFontPackage&) = delete;
    COneFontPackage& operator=(const COneFontPackage&) = delete;

    // The catalogue entry, or null when the patch's header does not read (no "QZTP" magic).
    const TargetFontInfo* Target() const;

    const CResourceProvider& Resources() const { return resources_; }
    const CFolderCheckCtrl& Catalogue() const { return catalogue_; }

  private:
    CMemoryResourceProvider resources_;
    CResFileCtrl manifest_;
    CFolderCheckCtrl catalogue_;
};

}  // namespace tovrel
