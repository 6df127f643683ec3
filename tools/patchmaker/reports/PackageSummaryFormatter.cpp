/*
 * Renders one package summary in two forms, lines for people and a single JSON object for scripts.
 * Both give the folder, the verdict and the problems first and add the contents only when embeds
 * is set, since those fields are not filled otherwise. Strings in the JSON pass through the
 * helpers of JsonText, so quotes and control characters in them cannot break the object.
 */
#include "tools/patchmaker/reports/PackageSummaryFormatter.h"

#include "tools/patchmaker/checks/CandidateReasons.h"
#include "tools/patchmaker/reports/JsonText.h"

namespace tovrel {

namespace {

// The separator goes before each element but the first, so an empty list gives "[]" and no comma
// trails.
std::string JsonTextArray(const std::vector<std::string>& texts) {
    std::string json = "[";
    for (size_t i = 0; i < texts.size(); ++i)
        json += (i == 0 ? "" : ", ") + JsonTextString(texts[i]);
    return json + "]";
}

std::string JsonFont(const PackageFontSummary& font) {
    std::string json = "{\"number\": " + std::to_string(font.number) +
                       ", \"patchFile\": " + JsonTextString(font.patchFile) +
                       ", \"resourceId\": " + std::to_string(font.resourceId) +
                       ", \"patchSize\": " + std::to_string(font.patchSize) +
                       ", \"sum\": " + (font.hasSum ? "true" : "false") +
                       ", \"fontFileName\": " + JsonTextString(font.fontFileName) +
                       ", \"headerRead\": " + (font.headerRead ? "true" : "false");
    // The three keys are left out, not written as null or zero, when the header did not read;
    // scripts must test headerRead before using them.
    if (font.headerRead) {
        // The font name is raw bytes from the patch and not known to be UTF-8, hence the byte form
        // here while the other strings use the text form.
        json += ", \"fontName\": " + JsonByteString(font.fontName) +
                ", \"baseRevision\": " + std::to_string(font.baseRevision) +
                ", \"baseRevisionText\": " + JsonTextString(RevisionText(font.baseRevision));
    }
    return json + "}";
}

}  // namespace

std::string PackageSummaryText(const PackageSummary& summary) {
    // The labels are padded so that the values start in column 17; a new label needs the same
    // width.
    std::string text = "package:        " + summary.folder + "\n";
    text +=
        std::string("usable:         ") +
        (summary.usable ? "yes: the build embeds it and the program reads all of it\n" : "no\n");
    // Problems come before the early return below, so a folder that the build does not embed still
    // shows why.
    for (const std::string& problem : summary.problems) text += "  problem: " + problem + "\n";
    if (!summary.embeds) return text;
    text += "manifest:       " + summary.encoding + "\n";
    text += "title:          " + summary.title + "\n";
    for (const std::string& line : summary.displayLines) text += "  line:         " + line + "\n";
    text += "fonts:          " + std::to_string(summary.fonts.size()) + "\n";
    for (const PackageFontSummary& font : summary.fonts) {
        // Gives, for instance, "  1. Sans.otf <- Sans.pa (resource 1001, 2048 bytes, with its
        // digest)"; the patch's target or "not a patch" completes the line.
        text += "  " + std::to_string(font.number) + ". " + font.fontFileName + " <- " +
                font.patchFile + " (resource " + std::to_string(font.resourceId) + ", " +
                std::to_string(font.patchSize) + " bytes" +
                (font.hasSum ? ", with its digest" : "") + ")";
        text += font.headerRead ? ": \"" + font.fontName + "\" revision " +
                                      RevisionText(font.baseRevision) + "\n"
                                : ": not a patch\n";
    }
    text += "download IDs:   " + std::to_string(summary.downloadIds.size()) + "\n";
    for (const std::string& id : summary.downloadIds) text += "  " + id + "\n";
    return text;
}

std::string PackageSummaryJson(const PackageSummary& summary) {
    std::string json = "{\"folder\": " + JsonTextString(summary.folder) +
                       ", \"embeds\": " + (summary.embeds ? "true" : "false") +
                       ", \"usable\": " + (summary.usable ? "true" : "false") +
                       ", \"problems\": " + JsonTextArray(summary.problems);
    if (summary.embeds) {
        json += ", \"encoding\": " + JsonTextString(summary.encoding) +
                ", \"title\": " + JsonTextString(summary.title) +
                ", \"displayLines\": " + JsonTextArray(summary.displayLines) +
                ", \"downloadIds\": " + JsonTextArray(summary.downloadIds) + ", \"fonts\": [";
        // The opening bracket is already written, so a package without fonts yields an empty
        // array.
        for (size_t i = 0; i < summary.fonts.size(); ++i) {
            json += (i == 0 ? "" : ", ") + JsonFont(summary.fonts[i]);
        }
        json += "]";
    }
    // The line feed ends the output line; the object itself holds no raw line breaks, as the
    // strings have theirs escaped.
    return json + "}\n";
}

}  // namespace tovrel
