#pragma once
// What the program makes of a package: its manifest read by the program's manifest reader and
// its target catalogue built from the patches, and whatever would stop the program or make it
// revise the wrong font.

#include <string>
#include <vector>

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "platform/ResourceProvider.h"

namespace tovrel {

class CPackageCheck {
  public:
    // Reads the manifest and builds the catalogue over `resources`, which must outlive the
    // object.
    explicit CPackageCheck(const CResourceProvider& resources);
    CPackageCheck(const CPackageCheck&) = delete;
    CPackageCheck& operator=(const CPackageCheck&) = delete;

    // One line for each fault, empty when there is none: the program reads fewer entries than
    // [UPDATE_FONT] MAXNUM announces (it would refuse to start), a patch has no readable header
    // (its font would never be found), the introduction text is incomplete (the start dialog
    // would be empty), or an entry's installed file name matches an earlier entry's font (its
    // copies would be revised with the wrong patch).
    std::vector<std::string> Problems() const;

    // The target of manifest entry `index` (from 0), or null when its patch header does not
    // read.
    const TargetFontInfo* TargetOfEntry(size_t index) const;

    const CResFileCtrl& Manifest() const { return manifest_; }
    const CFolderCheckCtrl& CCatalogue() const { return catalogue_; }
    // The start dialog's text.
    std::string StartText() const { return manifest_.GetStartDialogText(); }

  private:
    CResFileCtrl manifest_;
    CFolderCheckCtrl catalogue_;
};

}  // namespace tovrel
