#pragma once
// A folder tree made in the temporary folder for one test and removed with everything in it
// when the test ends.

#include <string>
#include <string_view>

class CTempTree {
  public:
    CTempTree();
    ~CTempTree();
    CTempTree(const CTempTree&) = delete;
    CTempTree& operator=(const CTempTree&) = delete;

    // The tree's root, ending with "/".
    const std::string& Root() const { return root_; }

    // The full path of `relative` inside the tree.
    std::string Path(std::string_view relative) const;

    // Makes the folder `relative` with every folder above it; returns its full path ending
    // with "/".
    std::string MakeFolder(std::string_view relative) const;

    // Writes `content` to the file `relative`, making its folders first; returns its full path.
    std::string WriteFile(std::string_view relative, std::string_view content = {}) const;

  private:
    std::string root_;
};
