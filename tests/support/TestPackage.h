#pragma once
// An update package for the engine's tests: patches held in memory as resources, and the
// target catalogue built from them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "platform/MemoryResourceProvider.h"

namespace tovrel {

class CTestPackage {
  public:
    CTestPackage();
    ~CTestPackage();

    // Adds a target: the installed file's stem ("ExampleSans-Regular"), the bytes of its
    // patch and, when given, of its revised-font digest file. Call before the first
    // CCatalogue().
    void AddTarget(const std::string& stem, const std::vector<uint8_t>& patch,
                   const std::optional<std::vector<uint8_t>>& sum = std::nullopt);

    const CResourceProvider& Resources() const { return resources_; }

    // The catalogue of every target added, built on the first call from a manifest that names
    // each target's patch "<stem>.pa". The manifest's temporary file is gone again on return.
    const CFolderCheckCtrl& CCatalogue();

  private:
    CMemoryResourceProvider resources_;
    std::vector<std::string> stems_;
    std::unique_ptr<CResFileCtrl> manifest_;
    std::unique_ptr<CFolderCheckCtrl> catalogue_;
};

}  // namespace tovrel
