#pragma once
// A text written to a new owner-only file in the program's private temporary folder, for readers
// that take a path (the profile reader). The file is removed with the object.

#include <string>
#include <string_view>

namespace tovrel {

class CTemporaryTextFile {
  public:
    CTemporaryTextFile() = default;
    ~CTemporaryTextFile();
    CTemporaryTextFile(const CTemporaryTextFile&) = delete;
    CTemporaryTextFile& operator=(const CTemporaryTextFile&) = delete;

    // Writes `text` to a new file; answers 1 when the whole text is written, else 0 with no
    // file left behind. Removes any file this object wrote before.
    [[nodiscard]] int Write(std::string_view text);

    // The file's path; empty when there is none.
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace tovrel
