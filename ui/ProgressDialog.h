#pragma once
// The revision's progress: a bar and a percentage for the whole run and for the current font,
// the font being revised and the step under way, and a 中止 button. Modeless, shown by the
// main dialog for the revision loop; the engine reports through RevisionProgressCallback.

#include <string>

#include "resources/ResourceIds.h"
#include "ui/StoppableDialog.h"
#include "ui/toolkit/Edit.h"
#include "ui/toolkit/ProgressCtrl.h"

namespace tovrel {

class CProgressDialog : public CStoppableDialog {
  public:
    static constexpr int IDD = IDD_PROGRESS_DIALOG;
    CProgressDialog() : CStoppableDialog(IDD, IDC_STOP_REVISION, IDS_CONFIRM_STOP_REVISION) {}

    // One report: shows the dialog if hidden, delivers pending clicks, sets the bars, the
    // percentages (painted at once) and the texts, pauses 1 ms, then asks whether to stop if
    // 中止 was clicked; after a report of 100 and 100 the full bars stay a second. Answers 1
    // once the user has confirmed a stop, else 0.
    int ShowProgress(int overallPercent, int currentPercent, const std::string& headline,
                     const std::string& stepText);

    // The engine's progress callback; `context` is the CProgressDialog. Answers ShowProgress.
    static int RevisionProgressCallback(int overallPercent, int currentPercent,
                                        const char* headline, const char* stepText, void* context);

  protected:
    void DoDataExchange(CDataExchange& exchange) override;

  private:
    CEdit headline_;
    CProgressCtrl overallBar_;
    CEdit stepText_;
    CProgressCtrl currentBar_;
    CEdit overallPercent_;
    CEdit currentPercent_;
};

}  // namespace tovrel
