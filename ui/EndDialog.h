#pragma once
// The end of a failed or stopped revision; no close box, Esc still closes it.

#include "resources/ResourceIds.h"
#include "ui/MessageTextDialog.h"

namespace tovrel {

class CEndDialog : public CMessageTextDialog {
  public:
    static constexpr int IDD = IDD_END_DIALOG;
    CEndDialog() : CMessageTextDialog(IDD, IDC_END_MESSAGE) {}
};

}  // namespace tovrel
