#pragma once
// Where the system keeps installed fonts besides what a walk of the drives reaches: the folders
// into which the system and its users install fonts, and the font files it lists as installed.

#include <memory>
#include <string>
#include <vector>

namespace tovrel {

class CKnownFontPlaces {
  public:
    virtual ~CKnownFontPlaces() = default;

    // Full paths of the font folders of the system and of every user, each ending with the
    // path separator. Folders that do not exist may be among them.
    virtual std::vector<std::string> ListFontFolders() const = 0;

    // Full paths of the font files the system lists as installed, in its order; empty when it
    // keeps no such list or the list cannot be read.
    virtual std::vector<std::string> ListInstalledFontFiles() const = 0;
};

// The places the running system knows.
std::unique_ptr<CKnownFontPlaces> CreateSystemKnownFontPlaces();

}  // namespace tovrel
