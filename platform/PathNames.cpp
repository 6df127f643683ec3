/*
 * Splits names by searching from the end and returns views into the caller's characters, which
 * must outlive them.
 */
#include "platform/PathNames.h"

namespace tovrel {

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/:";
#else
constexpr std::string_view kSeparators = "/";
#endif

// Without a dot the start is the size, so stem plus extension always rebuilds the name: "Example"
// gives 7, while ".otf" gives 0 and an empty stem.
size_t ExtensionStart(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName.size() : dot;
}

}  // namespace

std::string_view FileNamePart(std::string_view path) {
    const auto separator = path.find_last_of(kSeparators);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view StemOf(std::string_view fileName) {
    return fileName.substr(0, ExtensionStart(fileName));
}

std::string_view ExtensionOf(std::string_view fileName) {
    return fileName.substr(ExtensionStart(fileName));
}

}  // namespace tovrel
