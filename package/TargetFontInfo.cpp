/*
 * Turns a manifest entry into a target record from two resources that share one id: the patch,
 * whose header must read, and the digest, whose absence only leaves the identity empty.
 */
#include "package/TargetFontInfo.h"

#include <algorithm>
#include <array>

#include "package/MakeSabunData.h"
#include "package/PackageFormat.h"
#include "package/RevisedFontSum.h"
#include "platform/PathNames.h"

namespace tovrel {

std::optional<TargetFontInfo> ReadTargetFontInfo(const UpdateFontInfo& entry,
                                                 const CResourceProvider& resources) {
    std::array<char, kPatchFontNameSize> fontName{};
    uint32_t baseRevision = 0;
    const CMakeSabunData patchReader(resources);
    // Only the low 16 bits pick the resource, so a patchResId of 65537 reads resource 1.
    if (!patchReader.ReadPatchHeader(static_cast<uint16_t>(entry.patchResId & 0xFFFF), fontName,
                                     &baseRevision)) {
        return std::nullopt;
    }
    TargetFontInfo target;
    target.patchFileName = entry.patchFileName;
    target.fontFileName = entry.fontFileName;
    // Without a NUL, std::find returns end(), so a name filling the array is taken whole and
    // nothing past it is read.
    target.fontFullName.assign(fontName.begin(), std::find(fontName.begin(), fontName.end(), '\0'));
    target.fileStem = StemOf(entry.fontFileName);
    target.baseRevision = baseRevision;
    target.patchResId = entry.patchResId;
    const std::optional<std::span<const uint8_t>> sum = resources.LookupResource(
        kSumResourceType, static_cast<uint16_t>(entry.patchResId & 0xFFFF));
    if (sum) target.oldReleaseIdentity = DecodeReleaseIdentity(*sum);
    return target;
}

}  // namespace tovrel
