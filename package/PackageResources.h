#pragma once
// Types and ids of the update package's resources, as cmake/EmbedPackage.cmake embeds them.

#include <cstdint>
#include <string_view>

namespace tovrel {

// The manifest: an INI text naming the fonts, their patches and the introduction texts.
inline constexpr std::string_view kManifestResourceType = "INIFILE";
inline constexpr uint16_t kManifestResourceId = 2000;

// One patch per target font; its id is the manifest entry's FONT_RESNUM.
inline constexpr std::string_view kPatchResourceType = "FONT_PA";

// Optional, one per patch under the patch's id: the digest of the font the patch revises to, a
// NAME.pa.sum file (package/RevisedFontSum.h).
inline constexpr std::string_view kSumResourceType = "FONT_SUM";

// The file names under which the font maker's download service stores the target fonts.
inline constexpr std::string_view kDownloadIdResourceType = "DOWNLOAD_ID";
inline constexpr uint16_t kDownloadIdResourceId = 3000;

}  // namespace tovrel
