#pragma once
// A system file handle closed when the scope ends. Only the win32 implementations use it.

#include <windows.h>

namespace tovrel {

class CFileHandle {
  public:
    explicit CFileHandle(HANDLE handle) : handle_(handle) {}
    ~CFileHandle() {
        if (IsValid()) CloseHandle(handle_);
    }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;

    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

}  // namespace tovrel
