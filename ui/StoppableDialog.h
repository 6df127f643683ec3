#pragma once
// What the progress and wait dialogs share: modeless creation, a 中止 button whose click only
// raises a flag, one question per report when the flag is up, a confirmed stop that stays
// confirmed, and Enter and Esc swallowed so that neither closes the dialog or presses a
// button while the work runs.

#include <array>
#include <cstdint>

#include "ui/toolkit/Dialog.h"

namespace tovrel {

class CStoppableDialog : public CDialog {
  public:
    // Creates the window modeless, owned by `owner`, hidden until shown.
    virtual bool CreateModeless(CDialog* owner) { return Create(owner); }

    int32_t cancelRequested = 0;  // 1 after a click on 中止, until the user answers no

  protected:
    // `stopButtonId` is the 中止 button; `questionId` the yes/no question asked after a click.
    CStoppableDialog(int templateId, int stopButtonId, int questionId);

    // Shows the window when it is hidden (also when something else hid it).
    void ShowIfHidden();
    // When 中止 was clicked and the stop is not yet confirmed, asks the question: "はい"
    // confirms the stop for good, any other answer clears the flag. Asks nothing otherwise.
    void ConfirmPendingStop();
    // The report's answer: 1 when the work is to stop, else 0.
    int StopAnswer() const { return cancelRequested != 0 ? 1 : 0; }

    bool PreTranslateMessage(const DialogMessage& message) override;
    std::span<const CommandEntry> Commands() const override { return commands_; }

  private:
    void OnStopClicked() { cancelRequested = 1; }

    int questionId_;
    bool stopConfirmed_ = false;
    std::array<CommandEntry, 1> commands_;
};

}  // namespace tovrel
