#pragma once
// A screen that passes everything to the GTK backend beneath it and, as each dialog leaves the
// screen (hidden or destroyed while shown), saves what it showed last as FOLDER/NNN.png (NNN:
// its template's id), and as FOLDER/settled/NNN.png what it shows once the last changes have
// been drawn.

#include <memory>
#include <set>
#include <string>

#include "ui/toolkit/DialogBackend.h"

namespace tovrel {

class CScreenshotBackend : public CDialogBackend {
  public:
    CScreenshotBackend(std::unique_ptr<CDialogBackend> screen, std::string folder);

    void CreateDialogWindow(CDialog& dialog) override;
    void DestroyDialogWindow(CDialog& dialog) override;
    void DialogChanged(CDialog& dialog, DialogChange change) override;
    void ControlChanged(CDialog& dialog, int controlId, ControlChange change) override;
    void Paint(CDialog& dialog, int controlId) override;
    void RunModalLoop(CDialog& dialog) override;
    void PumpMessages() override;

  private:
    void SaveIfShown(const CDialog& dialog);
    static void Save(const CDialog& dialog, const std::string& path);

    std::unique_ptr<CDialogBackend> screen_;
    std::string folder_;
    std::set<const CDialog*> shown_;  // the dialogs on the screen now
};

}  // namespace tovrel
