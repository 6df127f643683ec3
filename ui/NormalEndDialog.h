#pragma once
// The end of a successful revision: "再起動" (kIdOk) restarts, "キャンセル" and the close box do
// not.

#include "resources/ResourceIds.h"
#include "ui/MessageTextDialog.h"

namespace tovrel {

class CNormalEndDialog : public CMessageTextDialog {
  public:
    static constexpr int IDD = IDD_NORMAL_END_DIALOG;
    CNormalEndDialog() : CMessageTextDialog(IDD, IDC_END_MESSAGE) {}
};

}  // namespace tovrel
