#pragma once
// The files of a package folder, as the build embeds them (PackageFolderReader.h).

#include <string>
#include <string_view>

#include "platform/FolderListing.h"
#include "platform/PathNames.h"

namespace tovrel {

inline constexpr std::string_view kManifestFileName = "manifest.ini";
inline constexpr std::string_view kDownloadIdsFileName = "download-ids.txt";
// A patch is named after the installed font it revises: "<installed stem>.pa".
inline constexpr std::string_view kPatchFileExtension = ".pa";

// The path of `name` in `folder`, which may or may not end with the path separator.
inline std::string JoinPackagePath(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.empty() && path.back() != kPathSeparator) path += kPathSeparator;
    return path.append(name);
}

}  // namespace tovrel
