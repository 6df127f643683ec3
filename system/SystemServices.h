#pragma once
// Everything the program asks of the system, in one place, so that the application can run on
// the real system or, in tests, on stand-ins: the single-instance locks, the version and rights
// checks, the actions after a revision and the drive list.

#include <memory>
#include <string>

#include "platform/DriveProvider.h"
#include "platform/InstanceLock.h"
#include "platform/OsEnvironment.h"
#include "platform/SystemActions.h"

namespace tovrel {

struct SystemServices {
    // The running executable; its file name names the single-instance lock.
    std::string executablePath;
    std::unique_ptr<CInstanceLockProvider> instanceLocks;
    std::unique_ptr<COsEnvironment> environment;
    std::unique_ptr<CSystemActions> actions;
    // The drives the search walks; null for the system's own list.
    std::unique_ptr<CDriveProvider> drives;
};

// The services of the running system.
SystemServices RunningSystemServices();

}  // namespace tovrel
