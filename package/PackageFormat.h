#pragma once
// What an update package is: the resources the program carries, by type and id, and the manifest
// that names its fonts. The program reads them (ResFileCtrl.h, MakeSabunData.h, DownloadIds.h,
// RevisedFontSum.h), tovrel-patch writes and checks them, and the build embeds what
// `tovrel-patch resources` lists of them (cmake/EmbedPackage.cmake).
//
// The manifest is an INI text, embedded as UTF-8 without byte-order mark, with CR LF line ends:
//
//   [UPDATE_FONT]
//   MAXNUM=<number of font entries>
//   FONT_PAFILE<n>=<patch file name; its stem + ".otf" is the installed font's file name>
//   FONT_RESNUM<n>=<id of the patch resource "FONT_PA">
//   [UPDATE_STARTDLG_STRING]
//   MAIN_TEXTTITLE=<introductory sentence>
//   MAXNUM=<number of display lines>
//   FONT_TEXTTITLE<n>=<display line n>
//
// Entries and lines count from 1; a numbered key is its base followed by n in decimal, without
// leading zeros (FONT_PAFILE1, FONT_PAFILE2, ...). Section and key names ignore case and the
// first occurrence of a key wins (platform/ProfileReader.h). The maker may write the manifest of
// a package folder in UTF-8, with or without byte-order mark, or in Shift-JIS (code page 932);
// the build embeds it as UTF-8 (package/ManifestText.h decodes it).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tovrel {

// ---- Resources ----

// The manifest.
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

// ---- The manifest's sections and keys ----

inline constexpr std::string_view kManifestFontSection = "UPDATE_FONT";
inline constexpr std::string_view kManifestStartTextSection = "UPDATE_STARTDLG_STRING";
inline constexpr std::string_view kManifestCountKey = "MAXNUM";           // in both sections
inline constexpr std::string_view kManifestPatchFileKey = "FONT_PAFILE";  // numbered
inline constexpr std::string_view kManifestPatchIdKey = "FONT_RESNUM";    // numbered
inline constexpr std::string_view kManifestIntroductionKey = "MAIN_TEXTTITLE";
inline constexpr std::string_view kManifestDisplayLineKey = "FONT_TEXTTITLE";  // numbered

// ---- How much of the manifest the program reads ----

// A value in a 255-byte buffer and the introductory sentence in a 1024-byte one, a byte of each
// taken by the end of the string: a longer value is cut. The file name a font is installed
// under, its patch file's stem + ".otf", must fit a 256-byte buffer: an entry with a longer stem
// (or none) is not taken, and neither are the entries after it.
inline constexpr size_t kMaxManifestValueBytes = 254;
inline constexpr size_t kMaxIntroductionBytes = 1023;
inline constexpr size_t kMaxPatchFileStemBytes = 251;

// Whether the program takes an entry whose patch file has the stem `stem`.
inline bool IsTakenPatchFileStem(std::string_view stem) {
    return !stem.empty() && stem.size() <= kMaxPatchFileStemBytes;
}

// The numbered key `base` + `n`.
inline std::string ManifestNumberedKey(std::string_view base, int32_t n) {
    return std::string(base) + std::to_string(n);
}

}  // namespace tovrel
