/*
 * Takes a dialog from template to result. CreateWindowFromTemplate fills the state that the
 * backend shows, OnInitDialog puts members into controls, and the backend's modal loop feeds user
 * actions back through the Deliver calls until EndDialog sets ending_. Changes go the other way:
 * state is stored first, then reported to the installed backend, and reports are dropped while
 * there is no window. DoModal destroys its window itself; after Create the window stays until
 * DestroyWindow or the destructor.
 */
#include "ui/toolkit/Dialog.h"

#include <algorithm>

#include "resources/DialogTemplates.h"
#include "ui/toolkit/DataExchange.h"

namespace tovrel {

namespace {

CDialog* mainDialog = nullptr;

}  // namespace

void SetMainDialog(CDialog* dialog) {
    mainDialog = dialog;
}

CDialog::CDialog(int templateId, CDialog* owner)
    : templateId_(templateId), template_(FindDialogTemplate(templateId)), requestedOwner_(owner) {}

CDialog::~CDialog() {
    DestroyWindow();
    if (mainDialog == this) mainDialog = nullptr;
}

int CDialog::DoModal() {
    CDialog* owner = requestedOwner_;
    // The main dialog must not own itself, and one without a window is passed over, which leaves
    // the owner null.
    if (owner == nullptr && mainDialog != this && mainDialog != nullptr &&
        mainDialog->HasWindow()) {
        owner = mainDialog;
    }
    if (hasWindow_ || !CreateWindowFromTemplate(owner, true)) return -1;
    OnInitDialog();
    if (!ending_) {
        ShowWindow(true);
        CurrentDialogBackend().RunModalLoop(*this);
    }
    DestroyWindow();
    return result_;
}

bool CDialog::Create(CDialog* owner) {
    if (hasWindow_ || !CreateWindowFromTemplate(owner, false)) return false;
    OnInitDialog();
    if (!ending_ && template_->Has(kDialogVisible)) ShowWindow(true);
    return true;
}

bool CDialog::CreateWindowFromTemplate(CDialog* owner, bool modal) {
    if (template_ == nullptr) return false;
    owner_ = owner;
    modal_ = modal;
    // The same object can run again: ending_ left true by the last run would make DoModal skip its
    // loop.
    ending_ = false;
    result_ = 0;
    visible_ = false;
    caption_ = std::string(template_->caption);
    systemMenu_.clear();
    controls_.clear();
    for (const ControlTemplate& control : template_->controls) {
        ControlState state;
        state.source = &control;
        state.id = control.id;
        state.text = std::string(control.text);
        controls_.push_back(std::move(state));
    }
    // Set once the controls are filled and before the backend call, so the backend meets a dialog
    // with complete state that already counts as having a window.
    hasWindow_ = true;
    CurrentDialogBackend().CreateDialogWindow(*this);
    return true;
}

void CDialog::EndDialog(int result) {
    result_ = result;
    ending_ = true;
    // A modal window stays up until DoModal destroys it. A modeless one only hides, so HasWindow
    // stays true and Create answers false until DestroyWindow.
    if (!modal_) ShowWindow(false);
}

void CDialog::DestroyWindow() {
    if (!hasWindow_) return;
    // The backend goes first, while its CBackendWindow and the controls still exist. result_ is
    // left alone, since DoModal reads it afterwards.
    CurrentDialogBackend().DestroyDialogWindow(*this);
    backendWindow_.reset();
    hasWindow_ = false;
    visible_ = false;
    controls_.clear();
    owner_ = nullptr;
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(kIdOk);
}

void CDialog::OnCancel() {
    EndDialog(kIdCancel);
}

bool CDialog::PreTranslateMessage(const DialogMessage&) {
    return false;
}

void CDialog::DoDataExchange(CDataExchange&) {}

void CDialog::OnSysCommand(int) {}

std::span<const CommandEntry> CDialog::Commands() const {
    return {};
}

bool CDialog::UpdateData(bool saveAndValidate) {
    if (!hasWindow_) return false;
    CDataExchange exchange(*this, saveAndValidate);
    DoDataExchange(exchange);
    return true;
}

void CDialog::ShowWindow(bool show) {
    if (!hasWindow_ || visible_ == show) return;
    visible_ = show;
    NotifyDialogChanged(DialogChange::kVisibility);
}

void CDialog::UpdateWindow() {
    if (hasWindow_) CurrentDialogBackend().Paint(*this, 0);
}

void CDialog::Invalidate() {
    NotifyDialogChanged(DialogChange::kInvalidated);
}

bool CDialog::HasSystemMenu() const {
    return template_ != nullptr && template_->Has(kDialogSystemMenu);
}

void CDialog::AppendSystemMenuSeparator() {
    AppendSystemMenuItem(0, {});
}

void CDialog::AppendSystemMenuItem(int commandId, std::string_view text) {
    // CreateWindowFromTemplate empties the menu, so entries have to be added after it, for example
    // in OnInitDialog; earlier calls are ignored.
    if (!hasWindow_ || !HasSystemMenu()) return;
    systemMenu_.push_back({commandId, std::string(text)});
    NotifyDialogChanged(DialogChange::kSystemMenu);
}

// Icon ids are stored even without a window and outlive it; only the report is dropped then.
void CDialog::SetIcon(int iconId, bool big) {
    (big ? bigIconId_ : smallIconId_) = iconId;
    NotifyDialogChanged(DialogChange::kIcon);
}

// The result points into controls_, so it must not be kept past DestroyWindow.
ControlState* CDialog::FindControl(int id) {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [id](const ControlState& c) { return c.id == id; });
    return found == controls_.end() ? nullptr : &*found;
}

const ControlState* CDialog::FindControl(int id) const {
    return const_cast<CDialog*>(this)->FindControl(id);
}

void CDialog::SetControlText(int id, std::string_view text) {
    ControlState* control = FindControl(id);
    if (control == nullptr) return;
    control->text = std::string(text);
    NotifyControlChanged(id, ControlChange::kText);
}

std::string CDialog::ControlText(int id) const {
    const ControlState* control = FindControl(id);
    return control == nullptr ? std::string() : control->text;
}

void CDialog::NotifyControlChanged(int id, ControlChange change) {
    if (hasWindow_) CurrentDialogBackend().ControlChanged(*this, id, change);
}

void CDialog::PaintControl(int id) {
    if (hasWindow_) CurrentDialogBackend().Paint(*this, id);
}

int CDialog::DefaultButtonId() const {
    for (const ControlState& control : controls_) {
        if (control.source->kind == ControlKind::kPushButton && control.visible &&
            HasStyle(*control.source, kControlDefaultButton)) {
            return control.id;
        }
    }
    return kIdOk;
}

void CDialog::SetBackendWindow(std::unique_ptr<CBackendWindow> window) {
    backendWindow_ = std::move(window);
}

void CDialog::DeliverKey(int virtualKey, int focusedButtonId) {
    if (PreTranslateMessage({DialogMessageKind::kKeyDown, virtualKey})) return;
    if (virtualKey == kVirtualKeyReturn) {
        // With the focus on button 7, Enter runs command 7; with 0 it runs the default button's
        // command, or kIdOk when no default push button is visible.
        OnCommand(focusedButtonId != 0 ? focusedButtonId : DefaultButtonId());
    } else if (virtualKey == kVirtualKeyEscape) {
        OnCommand(kIdCancel);
    }
}

void CDialog::DeliverCommand(int id) {
    OnCommand(id);
}

void CDialog::DeliverClose() {
    // Without a close box the request is dropped, though Esc still reaches kIdCancel through
    // DeliverKey.
    if (template_ != nullptr && template_->Has(kDialogCloseBox)) OnCommand(kIdCancel);
}

void CDialog::DeliverSystemCommand(int commandId) {
    OnSysCommand(commandId);
}

void CDialog::OnCommand(int id) {
    for (const CommandEntry& entry : Commands()) {
        // The first match wins, and the return keeps OnOK or OnCancel from running as well when
        // the table lists kIdOk or kIdCancel. An id handled by neither is ignored.
        if (entry.id == id) {
            (this->*entry.handler)();
            return;
        }
    }
    if (id == kIdOk) {
        OnOK();
    } else if (id == kIdCancel) {
        OnCancel();
    }
}

void CDialog::NotifyDialogChanged(DialogChange change) {
    if (hasWindow_) CurrentDialogBackend().DialogChanged(*this, change);
}

}  // namespace tovrel
