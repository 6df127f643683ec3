#pragma once
// The version information, run from the main dialog's window menu; "OK" or Esc closes it.

#include "resources/ResourceIds.h"
#include "ui/toolkit/Dialog.h"

namespace tovrel {

class CAboutDlg : public CDialog {
  public:
    static constexpr int IDD = IDD_ABOUTBOX;
    CAboutDlg() : CDialog(IDD) {}
};

}  // namespace tovrel
