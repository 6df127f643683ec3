#pragma once
// The yes/no question ("はい" ends it with kIdOk, "いいえ", Esc and the close box with kIdCancel).

#include "resources/ResourceIds.h"
#include "ui/MessageTextDialog.h"

namespace tovrel {

class CMessageDialog : public CMessageTextDialog {
  public:
    static constexpr int IDD = IDD_MESSAGE_DIALOG;
    CMessageDialog() : CMessageTextDialog(IDD, IDC_MESSAGE_TEXT) {}
};

}  // namespace tovrel
