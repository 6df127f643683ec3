#pragma once
// A dialog backend without a screen: it records every dialog (template, caption, owner,
// controls' texts, list rows, bar positions, visibility) and acts as the user from a script,
// so that every dialog and every flow of the program can be tested.
//
// The script is one queue of steps, taken in order. A modal dialog that waits takes the next
// step when that step is meant for it (Answer); a pump takes the next steps that are meant for
// pumps (DuringPump), as clicks that arrived while the work ran. A step that does not fit what
// the program does (another dialog waits, the script is used up, the button does not exist) is
// recorded in Failures() and the waiting dialog is ended with kIdCancel, so that a wrong
// script fails a test instead of hanging it.
//
// Given a screen backend, it also passes every window operation on to it, so that the same
// scripts run while real windows are drawn; the script still answers the modal dialogs.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/DialogBackend.h"
#include "ui/toolkit/DialogSnapshot.h"
#include "ui/toolkit/ScriptStep.h"

namespace tovrel {

class CScriptedBackend : public CDialogBackend {
  public:
    explicit CScriptedBackend(std::unique_ptr<CDialogBackend> screen = nullptr);

    // ---- The script ----

    // When dialog `templateId` next waits modally, `action` is taken.
    CScriptedBackend& Answer(int templateId, ScriptAction action);
    // At a pump, once this step is next and `pumpsBefore` pumps have passed, `action` is taken
    // on the open dialog `templateId` (the latest one made from that template).
    CScriptedBackend& DuringPump(int templateId, ScriptAction action, int pumpsBefore = 0);
    size_t PendingSteps() const { return steps_.size(); }

    // ---- What happened ----

    // One line per event, in order: "create 130 modeless owner 102", "show 130", "hide 102",
    // "paint 130", "paint 130/1009", "wait 132", "press 1 on 132", "key 27 on 129",
    // "close on 134", "system 16 on 102", "pump", "destroy 132".
    const std::vector<std::string>& Journal() const { return journal_; }
    // The snapshots of dialog `templateId` taken at `moment`, in order.
    std::vector<DialogSnapshot> SnapshotsOf(int templateId, DialogSnapshot::Moment moment) const;
    // Steps that did not fit, and dialogs that waited with no step for them.
    const std::vector<std::string>& Failures() const { return failures_; }
    int PumpCount() const { return pumpCount_; }

    // ---- CDialogBackend ----

    void CreateDialogWindow(CDialog& dialog) override;
    void DestroyDialogWindow(CDialog& dialog) override;
    void DialogChanged(CDialog& dialog, DialogChange change) override;
    void ControlChanged(CDialog& dialog, int controlId, ControlChange change) override;
    void Paint(CDialog& dialog, int controlId) override;
    void RunModalLoop(CDialog& dialog) override;
    void PumpMessages() override;

  private:
    CDialog* FindOpenDialog(int templateId) const;
    // Records every visible dialog but `except` (may be null).
    void SnapshotVisible(DialogSnapshot::Moment moment, const CDialog* except);
    void Take(CDialog& dialog, const ScriptAction& action);
    void Record(const std::string& line) { journal_.push_back(line); }
    void Fail(const std::string& what) { failures_.push_back(what); }

    std::unique_ptr<CDialogBackend> screen_;
    std::deque<ScriptStep> steps_;
    std::vector<std::string> journal_;
    std::vector<DialogSnapshot> snapshots_;
    std::vector<std::string> failures_;
    std::vector<CDialog*> open_;
    int pumpCount_ = 0;
};

}  // namespace tovrel
