#pragma once
// One installed copy of a target font that identification accepted for revision.

#include <string>

namespace tovrel {

struct FoundFontInfo {
    // Full path of the installed file: its folder path and file name.
    std::string filePath;
};

}  // namespace tovrel
