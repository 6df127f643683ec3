/*
 * Sorts what ListFolder returns by entry name alone, so entries with equal names would have no
 * fixed order.
 */
#include "support/FolderListingOrder.h"

#include <algorithm>

namespace tovrel {

std::vector<FolderEntry> SortedListing(const std::string& folder) {
    std::vector<FolderEntry> entries = ListFolder(folder);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace tovrel
