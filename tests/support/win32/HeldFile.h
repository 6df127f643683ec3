#pragma once
// A file held open by the test the way the system holds a font it has loaded: readable by others,
// but neither deletable nor replaceable while the handle is open.

#include <windows.h>

#include <string>

namespace tovrel {

class CHeldFile {
  public:
    // Opens the existing file at `path` for reading with the sharing `share` (FILE_SHARE_READ
    // and the like; without FILE_SHARE_DELETE nobody may rename over it or delete it).
    CHeldFile(const std::string& path, DWORD share);
    ~CHeldFile();
    CHeldFile(const CHeldFile&) = delete;
    CHeldFile& operator=(const CHeldFile&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Close();

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace tovrel
