#pragma once
// A regular file opened once for reading parts of it where they lie: for files that may be
// huge or hostile, of which only a few kilobytes are wanted (a font's table directory and some
// of its tables). What is read comes from the file that was opened, whatever its name names
// afterwards.
//
//     CReadOnlyFile file;
//     if (!file.OpenIn(folder, name) || !file.ReadAt(0, 12, &start)) ...

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tovrel {

class CFolderHandle;

class CReadOnlyFile {
  public:
    CReadOnlyFile() = default;
    ~CReadOnlyFile();
    CReadOnlyFile(const CReadOnlyFile&) = delete;
    CReadOnlyFile& operator=(const CReadOnlyFile&) = delete;

    // Opens the file `name` of the open `folder`, never through a symbolic link (on Windows,
    // any reparse point) and without waiting on a pipe put at the name. Answers 0 (the object
    // then closed) when `name` is missing, a link, or no regular file (a folder, a pipe, a
    // device), as told by the opened file itself.
    [[nodiscard]] int OpenIn(const CFolderHandle& folder, const std::string& name);

    // The same for the file at `path`, following links on the way: for a file a user names.
    [[nodiscard]] int Open(const std::string& path);

    void Close();
    bool IsOpen() const { return handle_ != kNoHandle; }

    // The file's size and number of names (hard links) when it was opened.
    uint64_t Size() const { return size_; }
    uint64_t Names() const { return names_; }

    // Reads the `length` bytes at `offset` into *bytes. Answers 0, leaving *bytes unchanged,
    // when they do not all lie inside the file, a read fails, or the memory cannot be had.
    [[nodiscard]] int ReadAt(uint64_t offset, size_t length, std::vector<uint8_t>* bytes) const;

  private:
    static constexpr intptr_t kNoHandle = -1;
    intptr_t handle_ = kNoHandle;
    uint64_t size_ = 0;
    uint64_t names_ = 0;
};

}  // namespace tovrel
