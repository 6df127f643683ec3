#pragma once
// A message with one button, "はい"; Esc and the close box also close it.

#include "resources/ResourceIds.h"
#include "ui/MessageTextDialog.h"

namespace tovrel {

class COKDialog : public CMessageTextDialog {
  public:
    static constexpr int IDD = IDD_OK_DIALOG;
    COKDialog() : CMessageTextDialog(IDD, IDC_MESSAGE_TEXT) {}
};

}  // namespace tovrel
