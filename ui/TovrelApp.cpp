#include "ui/TovrelApp.h"

#include "system/SingleInstance.h"
#include "ui/TovrelDlg.h"

namespace tovrel {

bool CTovrelApp::InitInstance() {
    const std::string name = InstanceMutexName(services_.executablePath);
    if (IsAnotherInstanceRunning(*services_.instanceLocks, name)) return false;
    m_instanceMutex = CreateInstanceMutex(*services_.instanceLocks, name);
    // Another copy may have taken the lock since the question: it runs, this one ends.
    if (!m_instanceMutex) return false;
    CTovrelDlg dialog(services_);
    SetMainDialog(&dialog);
    dialog.DoModal();
    return false;
}

}  // namespace tovrel
