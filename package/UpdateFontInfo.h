#pragma once
// One font entry of the package manifest, made by CResFileCtrl::Load.

#include <cstdint>
#include <string>

namespace tovrel {

struct UpdateFontInfo {
    // The file name under which the font is expected to be installed: the stem of the entry's
    // FONT_PAFILE value followed by ".otf" (at most 255 bytes).
    std::string fontFileName;
    // The entry's FONT_RESNUM as read; the patch is resource "FONT_PA" with its low 16 bits.
    int32_t patchResId = 0;
    // The file name (with extension, without folder) of the entry's FONT_PAFILE value: the
    // patch's name in the package, for the message that a patch failed to load.
    std::string patchFileName;
};

}  // namespace tovrel
