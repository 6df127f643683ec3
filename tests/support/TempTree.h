#pragma once
// A folder tree built in a scratch folder for one test and removed with it.

#include <string>
#include <string_view>

#include "support/ScratchFolder.h"

namespace tovrel {

class CTempTree {
  public:
    // The tree's root, ending with the system's separator. Paths given with '/' are turned into
    // the system's form.
    const std::string& Root() const { return scratch_.Path(); }

    // The full path of `relative` inside the tree.
    std::string Path(std::string_view relative) const;

    // Makes the folder `relative` with every folder above it; returns its full path ending
    // with the separator.
    std::string MakeFolder(std::string_view relative) const;

    // Writes `content` to the file `relative`, making its folders first; returns its full path.
    std::string WriteFile(std::string_view relative, std::string_view content = {}) const;

  private:
    CScratchFolder scratch_;
};

}  // namespace tovrel
