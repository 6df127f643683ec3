#pragma once
// Points the program's temporary folder (TMPDIR on POSIX, TMP on Windows) at another folder for
// the object's lifetime, so a test can watch the temporary files the code under test makes.

#include <optional>
#include <string>
#include <vector>

namespace tovrel {

class CTemporaryFolderOverride {
  public:
    explicit CTemporaryFolderOverride(const std::string& folder);
    ~CTemporaryFolderOverride();
    CTemporaryFolderOverride(const CTemporaryFolderOverride&) = delete;
    CTemporaryFolderOverride& operator=(const CTemporaryFolderOverride&) = delete;

    // What the code under test left in the temporary folder: its entries other than the
    // program's own folder (platform/PrivateTemporaryFolder.h), and the entries of that folder.
    std::vector<std::string> LeftoverNames() const;

  private:
    std::string folder_;
    std::optional<std::string> saved_;
};

// The path of the program's private folder (PrivateTemporaryFolder) with its trailing
// separator; throws when there is none.
std::string PrivateTemporaryFolderPath();

}  // namespace tovrel
