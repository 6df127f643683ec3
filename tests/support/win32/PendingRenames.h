#pragma once
// The renames registered for the system's next start, which a test lets the code under test
// register: read as they are now, and put back as they were when the object goes away (Wine
// carries them out when its prefix next starts). Tests that register renames, or keep them from
// being registered, run one at a time while they hold this object.

#include <string>

#include "support/win32/RegistryValueGuard.h"
#include "support/win32/TestMutex.h"

namespace tovrel {

// The name of the lock around the registered renames.
inline constexpr const wchar_t* kPendingRenamesLock = L"tovrel-tests-pending-renames";

class CPendingRenames {
  public:
    CPendingRenames();

    // Whether the renaming of the file at `from` over the one at `to` (full paths), replacing
    // it, is registered now.
    bool Holds(const std::string& from, const std::string& to) const;

    // How many names the registered renames hold now (two per rename).
    size_t NameCount() const;

  private:
    CTestMutex lock_;  // first made, last gone
    CRegistryValueGuard value_;
};

}  // namespace tovrel
