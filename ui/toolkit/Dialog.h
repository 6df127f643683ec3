#pragma once
// A dialog: a window made from a dialog template (resources/DialogTemplates.h), run modally
// (DoModal) or modeless (Create), in the shape the program's dialogs are written in: a
// derived class names its template, binds controls and members in DoDataExchange, lists the
// commands it handles in a table (Commands), and overrides OnInitDialog, OnOK, OnCancel and
// PreTranslateMessage where it needs to.
//
// The window's state (caption, visibility, controls' texts, rows and positions) lives here;
// the installed backend (ui/toolkit/DialogBackend.h) shows it and delivers the user's actions
// back through the Deliver* operations.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/DialogTemplate.h"
#include "ui/toolkit/ControlState.h"
#include "ui/toolkit/DialogBackend.h"
#include "ui/toolkit/DialogMessage.h"

namespace tovrel {

class CDataExchange;
class CDialog;

// One entry of a dialog class's command table: the handler of a command id.
struct CommandEntry {
    int id = 0;
    void (CDialog::*handler)() = nullptr;
};

// A table entry for a handler of a class derived from CDialog.
template <class Dialog>
CommandEntry OnCommandId(int id, void (Dialog::*handler)()) {
    return {id, static_cast<void (CDialog::*)()>(handler)};
}

// An entry of the window menu that the program added; id 0 is a separator.
struct SystemMenuItem {
    int commandId = 0;
    std::string text;
};

class CDialog {
  public:
    // `templateId` names the template; `owner` (may be null) owns a modal dialog. A modal
    // dialog without an owner is owned by the main dialog (SetMainDialog), if there is one.
    explicit CDialog(int templateId, CDialog* owner = nullptr);
    // Destroys the window if it still exists.
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // ---- Running ----

    // Creates the window, runs OnInitDialog, shows the window and lets the user work with it
    // until EndDialog; destroys the window and answers the result given to EndDialog. An
    // EndDialog inside OnInitDialog ends the dialog before it is shown. Answers -1 when the
    // template does not exist or the window already exists.
    int DoModal();

    // Creates the window modeless, owned by `owner` (may be null), and runs OnInitDialog; the
    // window shows itself only when its template says so. Answers false when the template does
    // not exist or the window already exists.
    bool Create(CDialog* owner);

    // Ends the dialog with `result`: a modal loop returns it; a modeless dialog hides.
    void EndDialog(int result);

    // Removes the window; the object stays and can create it again.
    void DestroyWindow();

    // ---- What derived classes override ----

    // After the window and its controls exist, before it is shown: exchanges data from the
    // members to the controls. Answers true (the framework's focus default).
    virtual bool OnInitDialog();
    // Command kIdOk: takes the data from the controls and ends the dialog with kIdOk.
    virtual void OnOK();
    // Command kIdCancel (also Esc and the close box): ends the dialog with kIdCancel.
    virtual void OnCancel();
    // Sees every key before the dialog does; answers true when it has handled (swallowed) it.
    virtual bool PreTranslateMessage(const DialogMessage& message);
    // Binds controls (ExchangeControl) and members (ExchangeText) to control ids.
    virtual void DoDataExchange(CDataExchange& exchange);
    // A window-menu entry added by the program was chosen.
    virtual void OnSysCommand(int commandId);
    // The class's command table; commands not in it go to OnOK (kIdOk) and OnCancel (kIdCancel).
    virtual std::span<const CommandEntry> Commands() const;

    // Exchanges data between members and controls: from the controls when `saveAndValidate`,
    // else to the controls. Answers false when the window does not exist.
    bool UpdateData(bool saveAndValidate = true);

    // ---- The window ----

    bool HasWindow() const { return hasWindow_; }
    void ShowWindow(bool show);
    bool IsWindowVisible() const { return hasWindow_ && visible_; }
    // Draws the dialog now.
    void UpdateWindow();
    // Asks for the dialog to be drawn again when convenient.
    void Invalidate();
    const std::string& Caption() const { return caption_; }

    // The window menu: whether the template gives the dialog one, the entries the program
    // added, and adding a separator or an entry.
    bool HasSystemMenu() const;
    const std::vector<SystemMenuItem>& SystemMenuItems() const { return systemMenu_; }
    void AppendSystemMenuSeparator();
    void AppendSystemMenuItem(int commandId, std::string_view text);

    // The icon resources shown in the title bar (small) and the task switcher (big); 0 for
    // none.
    void SetIcon(int iconId, bool big);
    int BigIconId() const { return bigIconId_; }
    int SmallIconId() const { return smallIconId_; }

    // ---- Controls ----

    // The first control with `id`, or null (also while there is no window).
    ControlState* FindControl(int id);
    const ControlState* FindControl(int id) const;
    // Every control, in template order; empty while there is no window.
    std::span<const ControlState> Controls() const { return controls_; }
    // Sets or reads a control's text; a missing control is ignored or reads empty.
    void SetControlText(int id, std::string_view text);
    std::string ControlText(int id) const;
    // Tells the backend that control `id` changed / draws it now.
    void NotifyControlChanged(int id, ControlChange change);
    void PaintControl(int id);
    // The id that Enter presses: the first visible default push button's, else kIdOk.
    int DefaultButtonId() const;

    // ---- For backends ----

    const DialogTemplate* Template() const { return template_; }
    int TemplateId() const { return templateId_; }
    CDialog* Owner() const { return owner_; }
    bool IsModal() const { return modal_; }
    // True from EndDialog until the dialog runs again.
    bool IsEnding() const { return ending_; }
    int Result() const { return result_; }
    CBackendWindow* BackendWindow() const { return backendWindow_.get(); }
    void SetBackendWindow(std::unique_ptr<CBackendWindow> window);

    // The user's actions, as the backend delivers them. A key goes to PreTranslateMessage
    // first; unless the dialog takes it, Enter presses the push button that has the focus
    // (focusedButtonId, 0 when the focus is elsewhere) or else the default button, as a native
    // dialog does, and Esc presses Cancel.
    void DeliverKey(int virtualKey, int focusedButtonId = 0);
    void DeliverCommand(int id);
    void DeliverClose();
    void DeliverSystemCommand(int commandId);

  protected:
    // Runs the handler of command `id`: the class's table first, then OnOK or OnCancel.
    void OnCommand(int id);

  private:
    bool CreateWindowFromTemplate(CDialog* owner, bool modal);
    void NotifyDialogChanged(DialogChange change);

    int templateId_;
    const DialogTemplate* template_;
    CDialog* requestedOwner_;
    CDialog* owner_ = nullptr;
    bool modal_ = false;
    bool hasWindow_ = false;
    bool visible_ = false;
    bool ending_ = false;
    int result_ = 0;
    std::string caption_;
    std::vector<ControlState> controls_;
    std::vector<SystemMenuItem> systemMenu_;
    int bigIconId_ = 0;
    int smallIconId_ = 0;
    std::unique_ptr<CBackendWindow> backendWindow_;
};

// The application's main dialog: the owner of modal dialogs created without one. Cleared when
// that dialog is destroyed.
void SetMainDialog(CDialog* dialog);

}  // namespace tovrel
