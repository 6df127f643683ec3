#pragma once
// The application object: admits one running copy per executable name and runs the main
// dialog; the process ends when it has closed.

#include <memory>

#include "platform/InstanceLock.h"
#include "system/SystemServices.h"
#include "ui/RunSettings.h"

namespace tovrel {

class CTovrelApp {
  public:
    // The application on the system that `services` stands for, run as `run` says.
    explicit CTovrelApp(SystemServices services, RunSettings run = {})
        : services_(std::move(services)), run_(run) {}

    // Ends at once, showing nothing, when another copy of the same name runs; else takes the
    // single-instance lock for the rest of the process and runs the main dialog modally.
    // Always answers false: the program has no message loop of its own.
    bool InitInstance();

    // Nothing to do: the lock is held until the object (and the process) goes.
    int ExitInstance() { return 0; }

    // What the run came to (kAnotherCopyRunning when another copy ran).
    RunOutcome Outcome() const { return run_.outcome; }

  private:
    SystemServices services_;
    RunSettings run_;
    std::unique_ptr<CInstanceLock> instanceMutex_;
};

}  // namespace tovrel
