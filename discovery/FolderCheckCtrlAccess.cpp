// The process-wide catalogue. Kept apart from the class so that only programs that use it need
// the embedded package (ProgramResources).
#include <memory>

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "platform/ProgramResources.h"

namespace tovrel {

namespace {
std::unique_ptr<CFolderCheckCtrl> g_folderCheckCtrl;
}  // namespace

CFolderCheckCtrl* GetFolderCheckCtrl() {
    if (!g_folderCheckCtrl) {
        g_folderCheckCtrl =
            std::make_unique<CFolderCheckCtrl>(ProgramResources(), *GetResFileCtrl());
        g_folderCheckCtrl->BuildTargetList();
    }
    return g_folderCheckCtrl.get();
}

void ReleaseFolderCheckCtrl() {
    g_folderCheckCtrl.reset();
}

}  // namespace tovrel
