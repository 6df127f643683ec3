#pragma once
// Points the program's temporary folder ($TMPDIR) at another folder for the object's lifetime,
// so a test can watch the temporary files the code under test makes.

#include <optional>
#include <string>

namespace tovrel {

class CTemporaryFolderOverride {
  public:
    explicit CTemporaryFolderOverride(const std::string& folder);
    ~CTemporaryFolderOverride();
    CTemporaryFolderOverride(const CTemporaryFolderOverride&) = delete;
    CTemporaryFolderOverride& operator=(const CTemporaryFolderOverride&) = delete;

  private:
    std::optional<std::string> saved_;
};

}  // namespace tovrel
