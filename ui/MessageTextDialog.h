#pragma once
// What the four message dialogs share: a text given before DoModal (SetMessageText) and shown
// in the template's text control when the dialog opens. The dialogs differ in their template
// and text control only (CMessageDialog, COKDialog, CEndDialog, CNormalEndDialog).

#include <string>
#include <string_view>

#include "ui/FormatMessageText.h"
#include "ui/toolkit/Control.h"
#include "ui/toolkit/Dialog.h"

namespace tovrel {

class CMessageTextDialog : public CDialog {
  public:
    // Keeps a copy of `text` for the dialog to show.
    void SetMessageText(std::string_view text) { messageText = std::string(text); }

    std::string messageText;

  protected:
    CMessageTextDialog(int templateId, int textControlId)
        : CDialog(templateId), textControlId_(textControlId) {}

    void DoDataExchange(CDataExchange& exchange) override;
    // The framework's initialisation, then the message into the text control (an empty
    // message empties it).
    bool OnInitDialog() override;

  private:
    int textControlId_;
    CControl textControl_;
};

// Runs a `Dialog` (one of the four) modally with string `stringId` formatted with `arguments`
// and answers how it ended.
template <class Dialog, class... Arguments>
int RunMessageDialog(int stringId, const Arguments&... arguments) {
    std::string text;
    FormatMessageText(&text, stringId, arguments...);
    Dialog dialog;
    dialog.SetMessageText(text);
    return dialog.DoModal();
}

}  // namespace tovrel
