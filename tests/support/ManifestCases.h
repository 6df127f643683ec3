#pragma once
// One table of manifests as makers write them, with what each reader makes of each: the decoder
// (package/ManifestText.h), the build, which embeds what `tovrel-patch resources` lists, and the
// program's manifest reader (package/ResFileCtrl.h). Each reader's suite checks its own columns
// against the same manifests, so a rule that one reader changes shows against the others.
//
// Around each manifest, the package folder holds the patch files A.pa to E.pa and nothing else;
// the program's resources hold patches 2001 to 2005 and an empty patch 2006
// (tests/package/ManifestTestSupport.h).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tovrel {

struct ManifestCase {
    const char* name;
    std::string written;  // manifest.ini as the maker wrote it

    // The decoder: what the maker wrote it in ("UTF-8", ...), or, when it is no text, the line
    // and the reason ("line 3: holds a NUL byte"), also in the build's refusal.
    std::string encoding;
    std::string encodingFault;
    // The UTF-8 text the build embeds when it is not `written` as it stands.
    std::string decoded;

    // The build: the fault that stops it, as the tool names it after "tovrel-patch: " with the
    // file's path from the package folder; or, when empty, the patches it embeds, by id.
    std::string packageFault;
    std::vector<std::pair<uint16_t, std::string>> embeddedPatches;

    // The program, reading the decoded text: MAXNUM as it reads it and the installed names of
    // the entries it takes.
    int32_t maxNum = 0;
    std::vector<std::string> installedNames;

    // The text the program reads.
    const std::string& Text() const { return decoded.empty() ? written : decoded; }
};

// Every case, in one table.
const std::vector<ManifestCase>& ManifestCases();

// The two manifest lines of entry `n`.
inline std::string Entry(int n, const std::string& patchFile, const std::string& resNum) {
    const auto number = std::to_string(n);
    return "FONT_PAFILE" + number + "=" + patchFile + "\r\nFONT_RESNUM" + number + "=" + resNum +
           "\r\n";
}

}  // namespace tovrel
