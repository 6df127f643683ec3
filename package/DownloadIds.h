#pragma once
// The download IDs of the package: the file names under which the font maker's download
// service stores the target fonts. The package folder holds them in download-ids.txt, embedded
// as resource "DOWNLOAD_ID" 3000: UTF-8 text, one file name per line, lines ending in CR LF or
// LF. Blanks around a name and empty lines are dropped.

#include <string>
#include <vector>

#include "platform/ResourceProvider.h"

namespace tovrel {

// The names in the order the list gives them; none when the resource is missing or empty.
std::vector<std::string> ReadDownloadIds(const CResourceProvider& resources);

}  // namespace tovrel
