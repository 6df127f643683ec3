/*
 * Builds the manifest text in memory, the patch entries first and the display lines second, both
 * in the order of the fonts so that equal numbers mean the same font.
 */
#include "tools/patchmaker/packagefolder/ManifestWriter.h"

namespace tovrel {

std::string WriteManifest(const std::string& title, const std::vector<ManifestFont>& fonts) {
    const std::string count = std::to_string(fonts.size());
    std::string text = "[UPDATE_FONT]\r\nMAXNUM=" + count + "\r\n";
    for (size_t i = 0; i < fonts.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        text += "FONT_PAFILE" + n + "=" + fonts[i].patchFile + "\r\n";
        // Ids count from zero where entry numbers count from one: entry 3 gets 2003.
        text += "FONT_RESNUM" + n + "=" + std::to_string(kFirstPatchId + i) + "\r\n";
    }
    text +=
        "\r\n[UPDATE_STARTDLG_STRING]\r\nMAIN_TEXTTITLE=" + title + "\r\nMAXNUM=" + count + "\r\n";
    for (size_t i = 0; i < fonts.size(); ++i) {
        text += "FONT_TEXTTITLE" + std::to_string(i + 1) + "=" + std::string(kDisplayIndent) +
                fonts[i].displayName + "\r\n";
    }
    return text;
}

}  // namespace tovrel
