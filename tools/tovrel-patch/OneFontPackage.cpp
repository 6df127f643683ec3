/*
 * Holds one patch, and its digest when given, as resources under one id, and reads the target
 * record back from them once, in the constructor. Both lookups then answer from that stored
 * record.
 */
#include "tools/tovrel-patch/OneFontPackage.h"

#include "package/PackageFormat.h"
#include "platform/PathNames.h"

namespace tovrel {

namespace {

constexpr uint16_t kPatchId = 2001;

}  // namespace

COneFontPackage::COneFontPackage(std::vector<uint8_t> patch, const std::string& fontFileName,
                                 std::optional<std::vector<uint8_t>> sum) {
    resources_.Add(std::string(kPatchResourceType), kPatchId, std::move(patch));
    if (sum) resources_.Add(std::string(kSumResourceType), kPatchId, std::move(*sum));
    // The entry carries the id the patch was added under; the resources must be filled before
    // ReadTargetFontInfo is given them.
    const UpdateFontInfo entry{fontFileName, kPatchId, std::string(StemOf(fontFileName)) + ".pa"};
    target_ = ReadTargetFontInfo(entry, resources_);
}

const TargetFontInfo* COneFontPackage::Target() const {
    return target_ ? &*target_ : nullptr;
}

const TargetFontInfo* COneFontPackage::FindTargetByPath(std::string_view path) const {
    return target_ && FileNamePart(path) == target_->fontFileName ? &*target_ : nullptr;
}

}  // namespace tovrel
