#pragma once
// The interface between the dialog toolkit and whatever shows dialogs to the user: a terminal,
// a desktop toolkit, native Windows dialogs, or the scripted backend of the tests. One backend
// serves the whole process; the program installs it at start-up, before any dialog runs.
//
// The toolkit keeps the state of every dialog window (CDialog: caption, visibility, system
// menu, icon; ControlState: texts, list rows, bar positions) and tells the backend what
// changed. The backend draws that state and turns the user's actions into calls of the
// dialog's Deliver* operations. What a backend must do:
//
//  - CreateDialogWindow(dialog): make the window of dialog.Template() (caption, font, size in
//    dialog units, styles, and each control at its rectangle with the text of its
//    ControlState), owned by dialog.Owner() (may be null), hidden. dialog.IsModal() says how it
//    will run. The toolkit then runs OnInitDialog and shows the window through DialogChanged.
//  - DestroyDialogWindow(dialog): remove the window. Only CDialog's own state may be used: the
//    call can come from CDialog's destructor, when the derived class is already gone.
//  - DialogChanged / ControlChanged: the state named changed; draw it (now or at the next
//    pump). A hidden dialog is not drawn and takes no input.
//  - Paint(dialog, controlId): draw the dialog (controlId 0) or one control now, without
//    waiting for a pump.
//  - RunModalLoop(dialog): wait for the user and deliver each action to the dialog it is
//    meant for (DeliverKey, DeliverCommand, DeliverClose, DeliverSystemCommand) until
//    dialog.IsEnding(). Other windows of the process, the owner above all, take no input
//    meanwhile. A delivered action may start another modal loop inside this one.
//  - PumpMessages(): deliver every action already pending, to whichever dialog it is meant
//    for, draw what changed, and return without waiting. The work that runs between pumps
//    (a search, a revision) keeps the windows alive this way.
//
// Keys: a backend delivers Enter as kVirtualKeyReturn and Esc as kVirtualKeyEscape through
// DeliverKey, and lets the dialog decide (it may swallow them); it never presses a button
// or closes the dialog for them itself. Tab and arrow keys that move the focus are the
// backend's own business. A press on a push button is DeliverCommand(its id); the close box
// is DeliverClose(); a window-menu entry added by the program is DeliverSystemCommand(id).

#include <memory>

#include "ui/toolkit/ControlState.h"

namespace tovrel {

class CDialog;

// What changed in a dialog as a whole.
enum class DialogChange {
    kVisibility,   // IsWindowVisible()
    kIcon,         // BigIconId(), SmallIconId()
    kSystemMenu,   // SystemMenuItems()
    kInvalidated,  // the whole dialog should be drawn again when convenient
};

class CDialogBackend {
  public:
    virtual ~CDialogBackend() = default;

    virtual void CreateDialogWindow(CDialog& dialog) = 0;
    virtual void DestroyDialogWindow(CDialog& dialog) = 0;
    virtual void DialogChanged(CDialog& dialog, DialogChange change) = 0;
    virtual void ControlChanged(CDialog& dialog, int controlId, ControlChange change) = 0;
    virtual void Paint(CDialog& dialog, int controlId) = 0;
    virtual void RunModalLoop(CDialog& dialog) = 0;
    virtual void PumpMessages() = 0;
};

// A backend's own data for one dialog window, kept by the dialog (CDialog::SetBackendWindow).
class CBackendWindow {
  public:
    virtual ~CBackendWindow() = default;
};

// Makes `backend` the one that shows every dialog from now on and answers the one it replaces.
// Until a backend is installed, a scripted backend with an empty script serves: it shows
// nothing and cancels every modal dialog.
std::unique_ptr<CDialogBackend> InstallDialogBackend(std::unique_ptr<CDialogBackend> backend);

// The installed backend.
CDialogBackend& CurrentDialogBackend();

}  // namespace tovrel
