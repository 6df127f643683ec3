/*
 * Cuts the resource's text into lines and trims each one. The views point into the resource's
 * bytes, but the names returned are copies.
 */
#include "package/DownloadIds.h"

#include <string_view>

#include "package/PackageFormat.h"

namespace tovrel {

std::vector<std::string> ReadDownloadIds(const CResourceProvider& resources) {
    std::vector<std::string> names;
    const auto bytes = resources.LookupResource(kDownloadIdResourceType, kDownloadIdResourceId);
    if (!bytes) return names;
    std::string_view rest(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a line feed must end the loop here: npos + 1 wraps to 0, which would
        // give the same text again.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos) continue;
        const auto last = line.find_last_not_of(" \t\r");
        names.emplace_back(line.substr(first, last - first + 1));
    }
    return names;
}

}  // namespace tovrel
