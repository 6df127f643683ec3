/*
 * Fills the introduction from the manifest given at construction, or else from the process-wide
 * one, and asks before a cancel closes it.
 */
#include "ui/StartDialog.h"

#include "discovery/FolderCheckCtrl.h"
#include "package/ResFileCtrl.h"
#include "ui/MessageDialog.h"
#include "ui/toolkit/DataExchange.h"

namespace tovrel {

void CStartDialog::DoDataExchange(CDataExchange& exchange) {
    ExchangeControl(exchange, IDC_FONT_TITLES, fontTitles_);
}

bool CStartDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    const CResFileCtrl* manifest = manifest_;
    if (manifest == nullptr) {
        // Called for its effect, before the manifest's text is read; the result is not needed.
        GetFolderCheckCtrl();
        manifest = GetResFileCtrl();
    }
    fontTitles_.SetText(manifest->GetStartDialogText());
    return true;
}

void CStartDialog::OnCancel() {
    if (RunMessageDialog<CMessageDialog>(IDS_CONFIRM_STOP_REVISION) == kIdOk) {
        EndDialog(kIdCancel);
    }
}

}  // namespace tovrel
