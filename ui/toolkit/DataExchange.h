#pragma once
// Data exchange between a dialog's members and its controls, run by CDialog::UpdateData:
// DoDataExchange lists the bindings, and the direction decides what each one does.

#include <string>

namespace tovrel {

class CControl;
class CDialog;

class CDataExchange {
  public:
    // `saveAndValidate`: true takes data from the controls into members, false puts members
    // into the controls.
    CDataExchange(CDialog& dialog, bool saveAndValidate)
        : dialog_(dialog), saveAndValidate_(saveAndValidate) {}

    CDialog& Dialog() const { return dialog_; }
    bool SaveAndValidate() const { return saveAndValidate_; }

  private:
    CDialog& dialog_;
    bool saveAndValidate_;
};

// Binds `control` to the dialog's control `id` (in both directions).
void ExchangeControl(CDataExchange& exchange, int id, CControl& control);

// Moves the text of control `id` into `value`, or `value` into the control.
void ExchangeText(CDataExchange& exchange, int id, std::string& value);

}  // namespace tovrel
