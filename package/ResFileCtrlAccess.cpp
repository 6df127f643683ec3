// The process-wide manifest. Kept apart from the class so that only programs that use it need
// the embedded package (ProgramResources).
#include <memory>

#include "package/ResFileCtrl.h"
#include "platform/ProgramResources.h"

namespace tovrel {

namespace {
std::unique_ptr<CResFileCtrl> g_resFileCtrl;
}  // namespace

CResFileCtrl* GetResFileCtrl() {
    if (!g_resFileCtrl) {
        g_resFileCtrl = std::make_unique<CResFileCtrl>(ProgramResources());
        g_resFileCtrl->Load();
    }
    return g_resFileCtrl.get();
}

void ReleaseResFileCtrl() {
    g_resFileCtrl.reset();
}

}  // namespace tovrel
