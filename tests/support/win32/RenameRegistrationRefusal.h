#pragma once
// Keeps the system from registering renames for its next start while the object lives: the key
// that holds them refuses to have values set (its access list denies it to everyone), as it does
// for a user without administrator rights. The former access list is put back when the object
// goes away. For tests in a Wine prefix of the build's own; they run one at a time while they
// hold this object (the lock of CPendingRenames).

#include <windows.h>

#include <vector>

#include "support/win32/TestMutex.h"

namespace tovrel {

class CRenameRegistrationRefusal {
  public:
    CRenameRegistrationRefusal();
    ~CRenameRegistrationRefusal();
    CRenameRegistrationRefusal(const CRenameRegistrationRefusal&) = delete;
    CRenameRegistrationRefusal& operator=(const CRenameRegistrationRefusal&) = delete;

    // Whether the refusal is in force.
    bool IsActive() const { return active_; }

  private:
    CTestMutex lock_;
    HKEY key_ = nullptr;
    std::vector<BYTE> saved_;  // the key's former security descriptor (its access list)
    bool active_ = false;
};

}  // namespace tovrel
