#include "ui/TovrelApp.h"

#include "system/SingleInstance.h"
#include "ui/TovrelDlg.h"

namespace tovrel {

bool CTovrelApp::InitInstance() {
    const std::string name = InstanceMutexName(services_.executablePath);
    if (!IsAnotherInstanceRunning(*services_.instanceLocks, name)) {
        instanceMutex_ = CreateInstanceMutex(*services_.instanceLocks, name);
    }
    // Another copy may have taken the lock since the question: it runs, this one ends.
    if (!instanceMutex_) {
        run_.Log("another copy of the program is running (" + name + "): nothing done");
        run_.outcome = RunOutcome::kAnotherCopyRunning;
        return false;
    }
    CTovrelDlg dialog(services_, run_);
    SetMainDialog(&dialog);
    dialog.DoModal();
    return false;
}

}  // namespace tovrel
