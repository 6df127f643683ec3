#pragma once
// The main dialog, which drives the whole run. Its initialisation, before it is visible, loads
// the package, runs the start-up checks and the introduction, and searches every fixed drive
// while the wait dialog is up; it then lists the fonts found. "実行" (and Enter) revises each
// of them with the progress dialog up and ends with the closing message; "中止", Esc and the
// close box ask whether to stop. The window menu holds the About entry.

#include <string>

#include "resources/ResourceIds.h"
#include "system/SystemServices.h"
#include "ui/RunSettings.h"
#include "ui/toolkit/Dialog.h"
#include "ui/toolkit/ListCtrl.h"

namespace tovrel {

class CFolderCheckCtrl;

// The window menu command of the About entry.
inline constexpr int IDM_ABOUTBOX = 0x0010;

class CTovrelDlg : public CDialog {
  public:
    static constexpr int IDD = IDD_TOVREL_DIALOG;

    // A dialog without owner that asks the system through `services` (borrowed for the
    // object's lifetime; its drive list is handed to the catalogue for the search), and reports
    // to `run` (borrowed too): its log, and the outcome, which it sets as the run goes.
    CTovrelDlg(SystemServices& services, RunSettings& run);
    // Releases the process-wide catalogue, then the manifest (which removes its temporary
    // file).
    ~CTovrelDlg() override;

    // Command 1: revises every font found, in list order, and ends with the closing message.
    void ReviseFoundFonts();
    // Command 2, Esc and the close box: asks whether to stop; "はい" ends the dialog.
    void ConfirmQuit();

  protected:
    void DoDataExchange(CDataExchange& exchange) override;
    // The initialisation described above; answers true only when the list was filled.
    bool OnInitDialog() override;
    void OnSysCommand(int commandId) override;
    std::span<const CommandEntry> Commands() const override;

  private:
    // Runs the search with the wait dialog up; answers false when nothing was found (the
    // message has been shown).
    bool SearchAndList(CFolderCheckCtrl& catalogue);
    // Shows message `stringId` in the OK dialog, and writes it to the log.
    void ShowOkMessage(int stringId);
    // After a run that revised every font: the restart, as the restart mode says.
    void OfferRestart(const std::string& message);

    CListCtrl fontList_;
    int iconId_ = IDI_TOVREL;
    SystemServices& services_;
    RunSettings& run_;
};

// The closing message of a revision run that ended with `result` (a ReviseFont code), the
// font at `failedPath` being the one that ended it.
std::string ClosingMessage(int result, const std::string& failedPath,
                           const CFolderCheckCtrl& catalogue);

}  // namespace tovrel
