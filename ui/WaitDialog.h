#pragma once
// The search's status: what the search is doing and a 中止 button. Modeless, shown by the
// main dialog during the search, which reports through SearchStatusCallback.

#include <cstdint>
#include <string>

#include "resources/ResourceIds.h"
#include "ui/toolkit/Dialog.h"

namespace tovrel {

class CWaitDialog : public CDialog {
  public:
    static constexpr int IDD = IDD_WAIT_DIALOG;
    CWaitDialog() : CDialog(IDD) {}

    // Creates the window modeless, owned by `owner`, hidden until shown.
    virtual bool CreateModeless(CDialog* owner) { return Create(owner); }

    // One report: shows the dialog if hidden, delivers pending clicks, asks whether to stop if
    // 中止 was clicked, and only then shows `text`. Answers 1 once the user has confirmed a
    // stop, else 0.
    int ShowSearchStatus(const std::string& text);

    // The search's status callback; `context` is the CWaitDialog. Answers ShowSearchStatus.
    static int SearchStatusCallback(const char* statusText, void* context);

    std::string statusText;       // shown in control IDC_SEARCH_STATUS
    int32_t cancelRequested = 0;  // 1 after a click on 中止, until the user answers no

  protected:
    void DoDataExchange(CDataExchange& exchange) override;
    bool PreTranslateMessage(const DialogMessage& message) override;
    std::span<const CommandEntry> Commands() const override;

  private:
    void OnStopClicked() { cancelRequested = 1; }

    bool stopConfirmed_ = false;
};

}  // namespace tovrel
