#pragma once
// How the engine finds the target record of an installed font: the program's target catalogue
// answers it, and so does the font maker's tool for the one patch it is given.

#include <string_view>

#include "package/TargetFontInfo.h"

namespace tovrel {

class CTargetFontLookup {
  public:
    virtual ~CTargetFontLookup() = default;

    // The target that the file at the full path `path` is a copy of, matched by its file name
    // (the folder plays no part), or null when it is none.
    virtual const TargetFontInfo* FindTargetByPath(std::string_view path) const = 0;

  protected:
    CTargetFontLookup() = default;
    CTargetFontLookup(const CTargetFontLookup&) = default;
    CTargetFontLookup& operator=(const CTargetFontLookup&) = default;
};

}  // namespace tovrel
