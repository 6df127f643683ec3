#pragma once
// A folder search handle closed when the scope ends, and the entries every search skips. Only
// the win32 implementations use it.

#include <windows.h>

namespace tovrel {

class CFindHandle {
  public:
    explicit CFindHandle(HANDLE handle) : handle_(handle) {}
    ~CFindHandle() {
        if (IsValid()) FindClose(handle_);
    }
    CFindHandle(const CFindHandle&) = delete;
    CFindHandle& operator=(const CFindHandle&) = delete;

    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

// "." and "..", which every folder search delivers first.
inline bool IsDotOrDotDot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

}  // namespace tovrel
