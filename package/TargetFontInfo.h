#pragma once
// One font the package revises: a manifest entry whose patch header reads.

#include <cstdint>
#include <optional>
#include <string>

#include "fontmodel/ReleaseIdentity.h"
#include "package/UpdateFontInfo.h"
#include "platform/ResourceProvider.h"

namespace tovrel {

struct TargetFontInfo {
    // The file name (with extension, without folder) of the entry's patch in the package, for
    // the message that the patch failed to load.
    std::string patchFileName;
    // The file name under which the font is installed: the patch file's stem + ".otf".
    std::string fontFileName;
    // The patch header's 32-byte font name up to its first NUL (all 32 bytes when it has none).
    // An installed copy's full name must equal it.
    std::string fontFullName;
    // fontFileName without its extension: the key of file-name matching.
    std::string fileStem;
    // The 'head' fontRevision (16.16 fixed point) of the release the patch applies to.
    uint32_t baseRevision = 0;
    // The id of the "FONT_PA" resource holding the patch (its low 16 bits), from the manifest.
    int32_t patchResId = 0;
    // The identity of the release the patch applies to, from the patch's digest resource when
    // that is of version 2; an installed copy's identity must then be this one. Nothing for a
    // package without one (a version 1 digest, none, or one that does not read).
    std::optional<ReleaseIdentity> oldReleaseIdentity;
};

// The target record of the manifest entry `entry`, whose patch and digest are read from
// `resources`; nothing when the patch is missing or its header does not read (no "QZTP" magic, or
// cut short).
std::optional<TargetFontInfo> ReadTargetFontInfo(const UpdateFontInfo& entry,
                                                 const CResourceProvider& resources);

}  // namespace tovrel
