/*
 * Copies a dialog's caption, menu entries and control states into vectors and strings of its own,
 * so a recorded moment stays as it was when the dialog changes later.
 */
#include "ui/toolkit/DialogSnapshot.h"

#include <algorithm>

namespace tovrel {

DialogSnapshot::DialogSnapshot(const CDialog& dialog, Moment when)
    : moment(when),
      templateId(dialog.TemplateId()),
      caption(dialog.Caption()),
      modal(dialog.IsModal()),
      visible(dialog.IsWindowVisible()),
      ownerTemplateId(dialog.Owner() == nullptr ? 0 : dialog.Owner()->TemplateId()),
      systemMenu(dialog.SystemMenuItems()),
      controls(dialog.Controls().begin(), dialog.Controls().end()) {}

// The pointer leads into this snapshot's own vector and is good only while the snapshot lives.
const ControlState* DialogSnapshot::Control(int id) const {
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [id](const ControlState& c) { return c.id == id; });
    return found == controls.end() ? nullptr : &*found;
}

std::string DialogSnapshot::Text(int id) const {
    const ControlState* control = Control(id);
    return control == nullptr ? std::string() : control->text;
}

}  // namespace tovrel
