#pragma once
// The search's status: what the search is doing and a 中止 button. Modeless, shown by the
// main dialog during the search, which reports through SearchStatusCallback.

#include <string>

#include "resources/ResourceIds.h"
#include "ui/StoppableDialog.h"

namespace tovrel {

class CWaitDialog : public CStoppableDialog {
  public:
    static constexpr int IDD = IDD_WAIT_DIALOG;
    CWaitDialog() : CStoppableDialog(IDD, IDC_STOP_SEARCH, IDS_CONFIRM_STOP_SEARCH) {}

    // One report: shows the dialog if hidden, delivers pending clicks, asks whether to stop if
    // 中止 was clicked, and only then shows `text`. Answers 1 once the user has confirmed a
    // stop, else 0.
    int ShowSearchStatus(const std::string& text);

    // The search's status callback; `context` is the CWaitDialog. Answers ShowSearchStatus.
    static int SearchStatusCallback(const char* text, void* context);

    std::string statusText;  // shown in control IDC_SEARCH_STATUS

  protected:
    void DoDataExchange(CDataExchange& exchange) override;
};

}  // namespace tovrel
