/*
 * Derives a lock name from the executable's path and leaves the lock itself to the provider. The
 * test takes nothing, so only the result of Acquire settles the matter.
 */
#include "system/SingleInstance.h"

#include "platform/PathNames.h"

namespace tovrel {

std::string InstanceMutexName(std::string_view executablePath) {
    return std::string(StemOf(FileNamePart(executablePath))) + ".EXE";
}

bool IsAnotherInstanceRunning(const CInstanceLockProvider& locks, const std::string& name) {
    return locks.IsHeld(name);
}

std::unique_ptr<CInstanceLock> CreateInstanceMutex(CInstanceLockProvider& locks,
                                                   const std::string& name) {
    return locks.Acquire(name);
}

}  // namespace tovrel
