#pragma once
// A control of a dialog, addressed by its id: the object a dialog binds in DoDataExchange.
// Until it is bound, and while the dialog has no window, every operation does nothing and
// reads empty.

#include <string>
#include <string_view>

#include "ui/toolkit/ControlState.h"

namespace tovrel {

class CDialog;

class CControl {
  public:
    CControl() = default;
    virtual ~CControl() = default;
    CControl(const CControl&) = delete;
    CControl& operator=(const CControl&) = delete;

    // Binds the object to control `id` of `dialog`.
    void Attach(CDialog& dialog, int id);
    int Id() const { return id_; }

    void SetText(std::string_view text);
    std::string Text() const;
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    // Draws the control now.
    void UpdateWindow();

  protected:
    ControlState* State() const;
    void Changed(ControlChange change) const;

  private:
    CDialog* dialog_ = nullptr;
    int id_ = 0;
};

}  // namespace tovrel
