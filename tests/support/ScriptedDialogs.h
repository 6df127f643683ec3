#pragma once
// Runs a test's dialogs on a fresh scripted backend, with pauses recorded instead of slept,
// for the object's lifetime; the previous backend and sleep come back afterwards.

#include <memory>
#include <vector>

#include "ui/toolkit/DialogBackend.h"
#include "ui/toolkit/ScriptedBackend.h"
#include "ui/toolkit/Sleep.h"

namespace tovrel {

class CScriptedDialogs {
  public:
    CScriptedDialogs();
    ~CScriptedDialogs();
    CScriptedDialogs(const CScriptedDialogs&) = delete;
    CScriptedDialogs& operator=(const CScriptedDialogs&) = delete;

    CScriptedBackend& Script() { return *backend_; }
    // Every pause asked for, in milliseconds, in order.
    const std::vector<int>& Sleeps() const { return sleeps_; }

  private:
    CScriptedBackend* backend_;
    std::unique_ptr<CDialogBackend> previousBackend_;
    SleepFunction previousSleep_;
    std::vector<int> sleeps_;
};

}  // namespace tovrel
