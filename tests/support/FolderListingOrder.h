#pragma once
// Folder listings in an order that tests can compare.

#include <string>
#include <vector>

#include "platform/FolderListing.h"

namespace tovrel {

// ListFolder(folder) sorted by name (bytewise).
std::vector<FolderEntry> SortedListing(const std::string& folder);

}  // namespace tovrel
