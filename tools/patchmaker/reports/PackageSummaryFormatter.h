#pragma once
// A package summary as text for people and as JSON for scripts.

#include <string>

#include "tools/patchmaker/reports/PackageInspector.h"

namespace tovrel {

std::string PackageSummaryText(const PackageSummary& summary);
// One JSON object: folder, embeds, usable, problems (array of strings); when the build
// embeds it also encoding, title, displayLines, downloadIds and fonts, an array of objects
// with number, patchFile, resourceId, patchSize, sum (whether its digest file is
// there), fontFileName, headerRead and, when the
// header reads, fontName, baseRevision (number) and baseRevisionText.
std::string PackageSummaryJson(const PackageSummary& summary);

}  // namespace tovrel
