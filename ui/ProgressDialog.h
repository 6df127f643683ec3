#pragma once
// The revision's progress: a bar and a percentage for the whole run and for the current font,
// the font being revised and the step under way, and a 中止 button. Modeless, shown by the
// main dialog for the revision loop; the engine reports through RevisionProgressCallback.

#include <cstdint>
#include <string>

#include "resources/ResourceIds.h"
#include "ui/toolkit/Dialog.h"
#include "ui/toolkit/Edit.h"
#include "ui/toolkit/ProgressCtrl.h"

namespace tovrel {

class CProgressDialog : public CDialog {
  public:
    static constexpr int IDD = IDD_PROGRESS_DIALOG;
    CProgressDialog() : CDialog(IDD) {}

    // Creates the window modeless, owned by `owner`, hidden until shown.
    virtual bool CreateModeless(CDialog* owner) { return Create(owner); }

    // One report: shows the dialog if hidden, delivers pending clicks, sets the bars, the
    // percentages (painted at once) and the texts, pauses 1 ms, then asks whether to stop if
    // 中止 was clicked; after a report of 100 and 100 the full bars stay a second. Answers 1
    // once the user has confirmed a stop, else 0.
    int ShowProgress(int overallPercent, int currentPercent, const std::string& headline,
                     const std::string& stepText);

    // The engine's progress callback; `context` is the CProgressDialog. Answers ShowProgress.
    static int RevisionProgressCallback(int overallPercent, int currentPercent,
                                        const char* headline, const char* stepText, void* context);

    int32_t cancelRequested = 0;  // 1 after a click on 中止, until the user answers no

  protected:
    void DoDataExchange(CDataExchange& exchange) override;
    bool PreTranslateMessage(const DialogMessage& message) override;
    std::span<const CommandEntry> Commands() const override;

  private:
    void OnStopClicked() { cancelRequested = 1; }

    CEdit headline_;
    CProgressCtrl overallBar_;
    CEdit stepText_;
    CProgressCtrl currentBar_;
    CEdit overallPercent_;
    CEdit currentPercent_;
    bool stopConfirmed_ = false;
};

}  // namespace tovrel
