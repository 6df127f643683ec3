/*
 * Loads a package folder through CLoadedPackage and copies what it learned into a plain summary.
 * Problems are recorded first, and a package that is not usable is still described as long as its
 * check exists. The font list joins two sources by entry number: the folder's own entries, and
 * what the check read from the manifest and the patch headers.
 */
#include "tools/patchmaker/reports/PackageInspector.h"

#include "package/DownloadIds.h"
#include "tools/patchmaker/checks/LoadedPackage.h"

namespace tovrel {

namespace {

// The start dialog's text split into its sentence and display lines: "title\n\nline\n...".
void SplitStartText(const std::string& text, PackageSummary* summary) {
    // Text without a blank line leaves the title and the display lines empty. "T\n\nA\nB\n" gives
    // the title "T" and the lines "A" and "B".
    const size_t end = text.find("\n\n");
    if (end == std::string::npos) return;
    summary->title = text.substr(0, end);
    for (size_t start = end + 2; start < text.size();) {
        const size_t lineEnd = text.find('\n', start);
        summary->displayLines.push_back(text.substr(start, lineEnd - start));
        start = lineEnd + 1;
    }
}

}  // namespace

PackageSummary InspectPackage(const std::string& folder) {
    PackageSummary summary;
    summary.folder = folder;
    CLoadedPackage package;
    PackageFailure failure;
    std::vector<std::string> others;
    summary.usable = package.Load(folder, &failure, &others);
    if (!summary.usable) {
        summary.problems.push_back(failure.file + ": " + failure.reason);
        // Further faults are listed under the same file name as the first.
        for (const std::string& other : others)
            summary.problems.push_back(failure.file + ": " + other);
    }
    // Without a check there is nothing more to describe, and embeds stays false.
    const CPackageCheck* check = package.Check();
    if (check == nullptr) return summary;
    summary.embeds = true;
    summary.encoding = package.Folder().Manifest().encoding;
    SplitStartText(check->StartText(), &summary);
    for (const PackageEntry& entry : package.Folder().Entries()) {
        PackageFontSummary font;
        font.number = entry.number;
        font.patchFile = entry.patchFile;
        font.resourceId = entry.resourceId;
        font.patchSize = entry.patchSize;
        font.hasSum = entry.hasSum;
        // Entries are numbered from 1, the check's lists from 0.
        const size_t index = static_cast<size_t>(entry.number - 1);
        if (index < check->Manifest().m_entries.size()) {
            font.fontFileName = check->Manifest().m_entries[index].fontFileName;
        }
        // Without a target, headerRead stays false and the text report calls the entry "not a
        // patch".
        if (const TargetFontInfo* target = check->TargetOfEntry(index)) {
            font.headerRead = true;
            font.fontName = target->fontFullName;
            font.baseRevision = target->baseRevision;
        }
        summary.fonts.push_back(std::move(font));
    }
    summary.downloadIds = ReadDownloadIds(package.Folder().Resources());
    return summary;
}

}  // namespace tovrel
