#pragma once
// One running copy per executable name: the start-up test and the lock that the application
// object keeps for the life of the process.

#include <memory>
#include <string>
#include <string_view>

#include "platform/InstanceLock.h"

namespace tovrel {

// The lock name of the executable stored at `executablePath`: its file name without folder and
// without extension, followed by ".EXE" ("/opt/Update.exe" and "/opt/Update" give
// "Update.EXE"), so that copies stored under other names run side by side.
std::string InstanceMutexName(std::string_view executablePath);

// True when another process holds the lock `name`.
bool IsAnotherInstanceRunning(const CInstanceLockProvider& locks, const std::string& name);

// Takes the lock `name` for this process; null when another process took it first.
std::unique_ptr<CInstanceLock> CreateInstanceMutex(CInstanceLockProvider& locks,
                                                   const std::string& name);

}  // namespace tovrel
