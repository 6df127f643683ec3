/*
 * Forwards operations to the bound dialog by control id. No pointer to the ControlState is kept,
 * because the dialog discards its controls with the window; looking them up afresh lets the same
 * object serve a window created again.
 */
#include "ui/toolkit/Control.h"

#include "ui/toolkit/Dialog.h"

namespace tovrel {

void CControl::Attach(CDialog& dialog, int id) {
    dialog_ = &dialog;
    id_ = id;
}

void CControl::SetText(std::string_view text) {
    if (dialog_ != nullptr) dialog_->SetControlText(id_, text);
}

std::string CControl::Text() const {
    return dialog_ == nullptr ? std::string() : dialog_->ControlText(id_);
}

void CControl::ShowWindow(bool show) {
    ControlState* state = State();
    // Showing a control that is already visible sends the backend no report.
    if (state == nullptr || state->visible == show) return;
    state->visible = show;
    Changed(ControlChange::kVisibility);
}

bool CControl::IsWindowVisible() const {
    const ControlState* state = State();
    // A non-null state implies that dialog_ is set.
    return state != nullptr && state->visible && dialog_->IsWindowVisible();
}

void CControl::UpdateWindow() {
    if (dialog_ != nullptr) dialog_->PaintControl(id_);
}

ControlState* CControl::State() const {
    return dialog_ == nullptr ? nullptr : dialog_->FindControl(id_);
}

void CControl::Changed(ControlChange change) const {
    if (dialog_ != nullptr) dialog_->NotifyControlChanged(id_, change);
}

}  // namespace tovrel
