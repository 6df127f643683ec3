#pragma once
// Writes a package manifest: UTF-8, CR LF line ends, the font entries numbered from 1 with
// patch resource ids from 2001, and one display line per font, indented the way the
// introduction lists fonts.
//
//   [UPDATE_FONT]
//   MAXNUM=2
//   FONT_PAFILE1=ExampleSans-Regular.pa
//   FONT_RESNUM1=2001
//   ...
//   [UPDATE_STARTDLG_STRING]
//   MAIN_TEXTTITLE=<title>
//   MAXNUM=2
//   FONT_TEXTTITLE1=　　・<display name 1>
//   ...

#include <cstdint>
#include <string>
#include <vector>

namespace tovrel {

struct ManifestFont {
    std::string patchFile;    // file name of the patch in the package folder
    std::string displayName;  // the font as the introduction lists it, without indent
};

// The resource id of the first font's patch; the others follow one by one.
inline constexpr uint16_t kFirstPatchId = 2001;
// What comes before each display name: two ideographic spaces and a middle dot.
inline constexpr std::string_view kDisplayIndent = "\u3000\u3000\u30FB";

std::string WriteManifest(const std::string& title, const std::vector<ManifestFont>& fonts);

}  // namespace tovrel
