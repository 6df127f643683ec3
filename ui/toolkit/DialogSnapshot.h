#pragma once
// The state of one dialog window at one moment, as the scripted backend records it: what the
// user would have seen.

#include <string>
#include <vector>

#include "ui/toolkit/ControlState.h"
#include "ui/toolkit/Dialog.h"

namespace tovrel {

struct DialogSnapshot {
    enum class Moment {
        kShown,      // the window became visible
        kModalWait,  // a modal dialog waits for the user
        kBehind,     // another dialog waits modally while this one is visible
        kPump,       // a pump ran while the window was visible
    };

    // The state of `dialog` now.
    DialogSnapshot(const CDialog& dialog, Moment when);

    Moment moment;
    int templateId;
    std::string caption;
    bool modal;
    bool visible;
    int ownerTemplateId;  // 0 without an owner
    std::vector<SystemMenuItem> systemMenu;
    std::vector<ControlState> controls;

    // The first control with `id`, or null.
    const ControlState* Control(int id) const;
    // Its text; empty for a missing control.
    std::string Text(int id) const;
};

}  // namespace tovrel
