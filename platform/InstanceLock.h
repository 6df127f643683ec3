#pragma once
// Named locks that tell whether a copy of the program is already running. A lock is held by
// the object that took it and vanishes with that object or its process. Only the running user
// can make or hold a lock under a name, so no other user can keep the program from starting.

#include <memory>
#include <string>

namespace tovrel {

// A lock taken under a name; released when destroyed.
class CInstanceLock {
  public:
    virtual ~CInstanceLock() = default;
};

class CInstanceLockProvider {
  public:
    virtual ~CInstanceLockProvider() = default;

    // True when a running process holds the lock `name`.
    virtual bool IsHeld(const std::string& name) const = 0;

    // Takes the lock `name` for the caller; null when another process holds it. Where no lock
    // can be made at all (no private folder for it), answers a lock that holds nothing, so the
    // program still runs.
    virtual std::unique_ptr<CInstanceLock> Acquire(const std::string& name) = 0;
};

// The provider of the running system: on POSIX a lock (flock) on the file "<name>.lock" in a
// folder that only the running user can write.
std::unique_ptr<CInstanceLockProvider> CreateSystemInstanceLockProvider();

}  // namespace tovrel
