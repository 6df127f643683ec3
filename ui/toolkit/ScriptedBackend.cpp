/*
 * Plays a scripted user against the dialogs and journals what happens. Answer and DuringPump
 * append to one queue; RunModalLoop and PumpMessages look only at its front, and Take turns a step
 * into a Deliver call on the dialog. The dialogs between creation and destruction are kept in
 * open_, where pump steps find their target and snapshots find the visible windows.
 */
#include "ui/toolkit/ScriptedBackend.h"

#include <algorithm>

#include "ui/toolkit/Dialog.h"

namespace tovrel {

namespace {

// The template id stands for the dialog, so two dialogs of one template read the same in the
// journal.
std::string Name(const CDialog& dialog) {
    return std::to_string(dialog.TemplateId());
}

// Only a button the user can see can be pressed: on a visible dialog, itself visible.
bool HasVisibleButton(const CDialog& dialog, int id) {
    const ControlState* control = dialog.FindControl(id);
    return dialog.IsWindowVisible() && control != nullptr && control->visible &&
           control->source->kind == ControlKind::kPushButton;
}

}  // namespace

CScriptedBackend::CScriptedBackend(std::unique_ptr<CDialogBackend> screen)
    : screen_(std::move(screen)) {}

CScriptedBackend& CScriptedBackend::Answer(int templateId, ScriptAction action) {
    steps_.push_back({templateId, action, false, 0});
    return *this;
}

CScriptedBackend& CScriptedBackend::DuringPump(int templateId, ScriptAction action,
                                               int pumpsBefore) {
    steps_.push_back({templateId, action, true, pumpsBefore});
    return *this;
}

std::vector<DialogSnapshot> CScriptedBackend::SnapshotsOf(int templateId,
                                                          DialogSnapshot::Moment moment) const {
    std::vector<DialogSnapshot> found;
    for (const DialogSnapshot& snapshot : snapshots_) {
        if (snapshot.templateId == templateId && snapshot.moment == moment) {
            found.push_back(snapshot);
        }
    }
    return found;
}

void CScriptedBackend::CreateDialogWindow(CDialog& dialog) {
    std::string line = "create " + Name(dialog) + (dialog.IsModal() ? " modal" : " modeless");
    if (dialog.Owner() != nullptr) line += " owner " + Name(*dialog.Owner());
    Record(line);
    // The pointer is not owned; DestroyDialogWindow must take it out again, because snapshots and
    // pump steps dereference what is in this list.
    open_.push_back(&dialog);
    if (screen_) screen_->CreateDialogWindow(dialog);
}

void CScriptedBackend::DestroyDialogWindow(CDialog& dialog) {
    Record("destroy " + Name(dialog));
    std::erase(open_, &dialog);
    if (screen_) screen_->DestroyDialogWindow(dialog);
}

void CScriptedBackend::DialogChanged(CDialog& dialog, DialogChange change) {
    if (change == DialogChange::kVisibility) {
        const bool visible = dialog.IsWindowVisible();
        Record((visible ? "show " : "hide ") + Name(dialog));
        if (visible) snapshots_.emplace_back(dialog, DialogSnapshot::Moment::kShown);
    }
    if (screen_) screen_->DialogChanged(dialog, change);
}

void CScriptedBackend::ControlChanged(CDialog& dialog, int controlId, ControlChange change) {
    if (screen_) screen_->ControlChanged(dialog, controlId, change);
}

void CScriptedBackend::Paint(CDialog& dialog, int controlId) {
    Record("paint " + Name(dialog) + (controlId == 0 ? "" : "/" + std::to_string(controlId)));
    if (screen_) screen_->Paint(dialog, controlId);
}

void CScriptedBackend::RunModalLoop(CDialog& dialog) {
    // An action that leaves the dialog open leads to another round, which journals another wait
    // and needs another step.
    while (!dialog.IsEnding()) {
        // This goes straight to the screen, so it neither counts in pumpCount_ nor uses up a
        // step's pumpsBefore.
        if (screen_) screen_->PumpMessages();
        Record("wait " + Name(dialog));
        SnapshotVisible(DialogSnapshot::Moment::kBehind, &dialog);
        snapshots_.emplace_back(dialog, DialogSnapshot::Moment::kModalWait);
        if (steps_.empty()) {
            Fail("dialog " + Name(dialog) + " waited, but the script was used up");
        } else if (steps_.front().duringPump || steps_.front().templateId != dialog.TemplateId()) {
            Fail("dialog " + Name(dialog) + " waited, but the next step is for a " +
                 (steps_.front().duringPump ? "pump on " : "wait of ") +
                 std::to_string(steps_.front().templateId));
        } else {
            // Copied and removed before it is taken: the delivery may open another dialog or pump,
            // and that nested call must find the following step at the front.
            const ScriptStep step = steps_.front();
            steps_.pop_front();
            Take(dialog, step.action);
            continue;
        }
        // Reached only after a failure. The step that did not fit stays in the queue: if 130 waits
        // while the next step is for 132, 130 is cancelled and the step still serves 132.
        dialog.EndDialog(kIdCancel);
    }
}

void CScriptedBackend::PumpMessages() {
    ++pumpCount_;
    Record("pump");
    if (screen_) screen_->PumpMessages();
    SnapshotVisible(DialogSnapshot::Moment::kPump, nullptr);
    // A step made by Answer at the front holds back the pump steps behind it until its dialog has
    // waited.
    while (!steps_.empty() && steps_.front().duringPump) {
        // With pumpsBefore 2, two pumps lower it to 0 and the third takes the step. A pump that
        // takes one step goes on to the next, so it also counts as a passed pump for that one.
        if (steps_.front().pumpsBefore > 0) {
            --steps_.front().pumpsBefore;
            return;
        }
        const ScriptStep step = steps_.front();
        steps_.pop_front();
        CDialog* target = FindOpenDialog(step.templateId);
        if (target == nullptr) {
            Fail("a pump step is for dialog " + std::to_string(step.templateId) +
                 ", which is not open");
            continue;
        }
        Take(*target, step.action);
    }
}

void CScriptedBackend::SnapshotVisible(DialogSnapshot::Moment moment, const CDialog* except) {
    for (const CDialog* dialog : open_) {
        if (dialog != except && dialog->IsWindowVisible()) snapshots_.emplace_back(*dialog, moment);
    }
}

// Searched from the end, so the dialog created last wins among several of one template.
CDialog* CScriptedBackend::FindOpenDialog(int templateId) const {
    const auto found = std::find_if(open_.rbegin(), open_.rend(), [templateId](CDialog* d) {
        return d->TemplateId() == templateId;
    });
    return found == open_.rend() ? nullptr : *found;
}

void CScriptedBackend::Take(CDialog& dialog, const ScriptAction& action) {
    const std::string on = " on " + Name(dialog);
    switch (action.kind) {
        case DialogMessageKind::kCommand:
            Record("press " + std::to_string(action.value) + on);
            // The press is already journaled and the step used up, but nothing is delivered. A
            // modal dialog therefore stays open and its loop turns to the next step.
            if (!HasVisibleButton(dialog, action.value)) {
                Fail("dialog " + Name(dialog) + " has no visible button " +
                     std::to_string(action.value));
                return;
            }
            dialog.DeliverCommand(action.value);
            return;
        case DialogMessageKind::kKeyDown:
            Record("key " + std::to_string(action.value) + on);
            dialog.DeliverKey(action.value);
            return;
        case DialogMessageKind::kClose:
            Record("close" + on);
            dialog.DeliverClose();
            return;
        case DialogMessageKind::kSystemCommand:
            Record("system " + std::to_string(action.value) + on);
            dialog.DeliverSystemCommand(action.value);
            return;
    }
}

}  // namespace tovrel
