/*
 * Fills a SystemServices with the platform's own implementations; `drives` stays null, which
 * selects the system's own drive list.
 */
#include "system/SystemServices.h"

#include "platform/ExecutablePath.h"

namespace tovrel {

SystemServices RunningSystemServices() {
    SystemServices services;
    services.executablePath = GetExecutablePath();
    services.instanceLocks = CreateSystemInstanceLockProvider();
    services.environment = CreateSystemOsEnvironment();
    services.actions = CreateSystemActions();
    return services;
}

}  // namespace tovrel
