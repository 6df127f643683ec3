#pragma once
// A package of one patch given on the command line: the patch held as an in-memory resource
// (with its revised-font digest file when there is one) and the one target it revises,
// installed under the file name `fontFileName`. It answers the engine's target lookup for that
// one file name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/TargetFontLookup.h"
#include "platform/MemoryResourceProvider.h"

namespace tovrel {

class COneFontPackage : public CTargetFontLookup {
  public:
    COneFontPackage(std::vector<uint8_t> patch, const std::string& fontFileName,
                    std::optional<std::vector<uint8_t>> sum = std::nullopt);
    COneFontPackage(const COneFontPackage&) = delete;
    COneFontPackage& operator=(const COneFontPackage&) = delete;

    // The target record, or null when the patch's header does not read (no "QZTP" magic).
    const TargetFontInfo* Target() const;

    // The target when the file name of `path` is its font file name; else null.
    const TargetFontInfo* FindTargetByPath(std::string_view path) const override;

    const CResourceProvider& Resources() const { return resources_; }

  private:
    CMemoryResourceProvider resources_;
    std::optional<TargetFontInfo> target_;
};

}  // namespace tovrel
