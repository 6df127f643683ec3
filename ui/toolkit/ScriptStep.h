#pragma once
// One step of a scripted user: an action on a dialog, taken when that dialog waits modally or
// during a pump.

#include "ui/toolkit/DialogMessage.h"

namespace tovrel {

struct ScriptAction {
    DialogMessageKind kind = DialogMessageKind::kCommand;
    int value = 0;

    // A press on push button `id`.
    static ScriptAction Press(int id) { return {DialogMessageKind::kCommand, id}; }
    // A key (kVirtualKeyReturn, kVirtualKeyEscape, ...).
    static ScriptAction Key(int virtualKey) { return {DialogMessageKind::kKeyDown, virtualKey}; }
    // The close box.
    static ScriptAction Close() { return {DialogMessageKind::kClose, 0}; }
    // A window-menu entry.
    static ScriptAction SystemCommand(int commandId) {
        return {DialogMessageKind::kSystemCommand, commandId};
    }
};

struct ScriptStep {
    int templateId = 0;  // the dialog the action is for
    ScriptAction action;
    bool duringPump = false;  // taken by a pump (else when the dialog waits modally)
    int pumpsBefore = 0;      // pumps that pass, once the step is next, before it is taken
};

}  // namespace tovrel
