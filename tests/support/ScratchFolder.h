#pragma once
// A fresh, empty folder under the temporary folder for one test, removed with everything in it
// when the object goes away.

#include <string>

namespace tovrel {

class CScratchFolder {
  public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    // The folder's path (UTF-8) with a trailing separator (kPathSeparator of platform/PathNames.h).
    const std::string& Path() const { return path_; }

    // Path() + name.
    std::string File(const std::string& name) const { return path_ + name; }

  private:
    std::string path_;
};

}  // namespace tovrel
