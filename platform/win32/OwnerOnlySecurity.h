#pragma once
// The security of an object (a file, a folder, a mutex) only the running user may use: a
// protected access list (nothing inherited from the folder) with one entry giving that user every
// right. Only the win32 implementations use it.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace tovrel {

class COwnerOnlySecurity {
  public:
    // `rights`: what the user's entry grants (FILE_ALL_ACCESS, MUTEX_ALL_ACCESS, ...).
    explicit COwnerOnlySecurity(DWORD rights);
    COwnerOnlySecurity(const COwnerOnlySecurity&) = delete;
    COwnerOnlySecurity& operator=(const COwnerOnlySecurity&) = delete;

    // The attributes to create the object with; null when the user's identity was not to be had.
    SECURITY_ATTRIBUTES* Attributes() { return ready_ ? &attributes_ : nullptr; }

  private:
    std::vector<uint8_t> user_;  // TOKEN_USER, which the entry's SID points into
    std::vector<uint8_t> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
    bool ready_ = false;
};

}  // namespace tovrel
