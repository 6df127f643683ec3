#pragma once
// What a package folder holds, as the build embeds it and the program reads it.

#include <cstdint>
#include <string>
#include <vector>

namespace tovrel {

struct PackageFontSummary {
    int number = 0;           // n of FONT_PAFILEn
    std::string patchFile;    // FONT_PAFILEn
    uint16_t resourceId = 0;  // FONT_RESNUMn
    size_t patchSize = 0;
    bool hasSum = false;        // the patch's digest file is there
    std::string fontFileName;   // the installed file name the program looks for
    bool headerRead = false;    // the patch begins with "QZTP": the fields below are filled
    std::string fontName;       // the installed font's full name the patch is for
    uint32_t baseRevision = 0;  // the installed font's fontRevision the patch is for
};

struct PackageSummary {
    std::string folder;
    bool embeds = false;                // the build embeds the folder: the fields below are filled
    bool usable = false;                // and the program uses the whole package
    std::vector<std::string> problems;  // "<file>: <why>" for each fault
    std::string encoding;               // of manifest.ini as the maker wrote it
    std::string title;                  // the introduction's first sentence
    std::vector<std::string> displayLines;
    std::vector<PackageFontSummary> fonts;
    std::vector<std::string> downloadIds;
};

PackageSummary InspectPackage(const std::string& folder);

}  // namespace tovrel
