#pragma once
// The backend of the unattended runs: nobody is at the screen, so no modal dialog is ever
// shown; each is answered at once with the answer that goes on (UnattendedAnswer). The
// modeless dialogs (search and progress) go to the screen given, when there is one (passive
// runs), and nowhere in quiet runs. The flow itself runs as it does for a person, and writes
// every message to the run's log.

#include <memory>

#include "ui/toolkit/DialogBackend.h"

namespace tovrel {

// The button that answers dialog `templateId` when nobody is at the screen: "次へ" in the
// introduction, "実行" in the list of fonts found, "はい" under a message, "いいえ" to the
// question whether to stop, "キャンセル" to the restart question (a restart without a person
// is asked for only by the force-restart option); kIdCancel for any other dialog.
int UnattendedAnswer(int templateId);

class CUnattendedBackend : public CDialogBackend {
  public:
    // `screen` (may be null) shows the modeless dialogs.
    explicit CUnattendedBackend(std::unique_ptr<CDialogBackend> screen = nullptr)
        : screen_(std::move(screen)) {}

    void CreateDialogWindow(CDialog& dialog) override;
    void DestroyDialogWindow(CDialog& dialog) override;
    void DialogChanged(CDialog& dialog, DialogChange change) override;
    void ControlChanged(CDialog& dialog, int controlId, ControlChange change) override;
    void Paint(CDialog& dialog, int controlId) override;
    // Gives the dialog its answer; a dialog that goes on waiting after it (a button that
    // leaves it open) is ended with kIdCancel, so that nothing ever waits.
    void RunModalLoop(CDialog& dialog) override;
    void PumpMessages() override;

  private:
    // The screen of `dialog`, or null when it is not shown.
    CDialogBackend* ScreenOf(const CDialog& dialog) const;

    std::unique_ptr<CDialogBackend> screen_;
};

}  // namespace tovrel
