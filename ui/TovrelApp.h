#pragma once
// The application object: admits one running copy per executable name and runs the main
// dialog; the process ends when it has closed.

#include <memory>

#include "platform/InstanceLock.h"
#include "system/SystemServices.h"

namespace tovrel {

class CTovrelApp {
  public:
    // The application on the system that `services` stands for.
    explicit CTovrelApp(SystemServices services) : services_(std::move(services)) {}

    // Ends at once, showing nothing, when another copy of the same name runs; else takes the
    // single-instance lock for the rest of the process and runs the main dialog modally.
    // Always answers false: the program has no message loop of its own.
    bool InitInstance();

    // Nothing to do: the lock is held until the object (and the process) goes.
    int ExitInstance() { return 0; }

  private:
    SystemServices services_;
    std::unique_ptr<CInstanceLock> m_instanceMutex;
};

}  // namespace tovrel
