/*
 * Drives a run from the package test to the restart. OnInitDialog goes through the checks, the
 * introduction and the search in a fixed order, and a step that ends the run there closes the
 * dialog before the list is offered. The OK command then revises the fonts found, and the result
 * picks the closing message, the outcome and whether a restart is offered. The catalogue and the
 * manifest are process-wide objects shared by these steps, and run_ collects the log and the
 * outcome that the caller reads afterwards.
 */
#include "ui/TovrelDlg.h"

#include "discovery/FolderCheckCtrl.h"
#include "engine/RevisionResult.h"
#include "package/ResFileCtrl.h"
#include "platform/PathNames.h"
#include "platform/ProgramResources.h"
#include "resources/ReportTexts.h"
#include "system/EnvironmentChecks.h"
#include "system/PostRevisionActions.h"
#include "ui/AboutDlg.h"
#include "ui/EndDialog.h"
#include "ui/MessageDialog.h"
#include "ui/NormalEndDialog.h"
#include "ui/OKDialog.h"
#include "ui/ProgressDialog.h"
#include "ui/RevisionRun.h"
#include "ui/RunReport.h"
#include "ui/StartDialog.h"
#include "ui/WaitDialog.h"
#include "ui/toolkit/DataExchange.h"

namespace tovrel {

namespace {

constexpr int kFontListWidthPixels = 600;

// The message for an environment the program refuses.
int RefusalMessageId(EnvironmentCode refusal) {
    // Meant for refused codes: the default answers for kOsTooOld and kOsUnsupported, and would
    // call an accepted system unsupported as well.
    switch (refusal) {
        case EnvironmentCode::kOsQueryFailed:
            return IDS_SETUP_ERROR;
        case EnvironmentCode::kNotAdministrator:
            return IDS_NOT_ADMINISTRATOR;
        default:
            return IDS_UNSUPPORTED_SYSTEM;
    }
}

}  // namespace

std::string ClosingMessage(int result, const std::string& failedPath,
                           const CFolderCheckCtrl& catalogue) {
    std::string message;
    switch (result) {
        case kReviseOk:
            FormatMessageText(&message, IDS_REVISION_DONE);
            break;
        case kReviseFontUnusable:
            FormatMessageText(&message, IDS_FONT_UNREADABLE, failedPath);
            break;
        case kReviseNotWritten:
        case kReviseNoNameRecord:
            FormatMessageText(&message, IDS_NEW_FONT_NOT_WRITTEN, failedPath);
            break;
        // Here `failedPath` names the installed font, not the patch, so the patch name has to be
        // looked up through the catalogue. If no target matches the path, the message is still
        // shown, with an empty name.
        case kRevisePatchUnusable: {
            // The patch that failed to load, by its file name in the package.
            const TargetFontInfo* target = catalogue.FindTargetByPath(failedPath);
            const std::string_view patch =
                target == nullptr ? std::string_view() : FileNamePart(target->patchFileName);
            FormatMessageText(&message, IDS_PATCH_UNREADABLE, patch);
            break;
        }
        default:
            FormatMessageText(&message, IDS_REVISION_STOPPED);
            break;
    }
    return message;
}

CTovrelDlg::CTovrelDlg(SystemServices& services, RunSettings& run)
    : CDialog(IDD), services_(services), run_(run) {}

void CTovrelDlg::ShowOkMessage(int stringId) {
    LogMessage(stringId, run_);
    RunMessageDialog<COKDialog>(stringId);
}

// References taken from GetFolderCheckCtrl or GetResFileCtrl must not be used once this dialog is
// gone.
CTovrelDlg::~CTovrelDlg() {
    ReleaseFolderCheckCtrl();
    ReleaseResFileCtrl();
}

void CTovrelDlg::DoDataExchange(CDataExchange& exchange) {
    CDialog::DoDataExchange(exchange);
    ExchangeControl(exchange, IDC_FONT_LIST, fontList_);
}

std::span<const CommandEntry> CTovrelDlg::Commands() const {
    // Static because the returned span only points at the entries; an ordinary local array would
    // be gone when the caller reads it.
    static const CommandEntry commands[] = {
        OnCommandId(kIdOk, &CTovrelDlg::ReviseFoundFonts),
        OnCommandId(kIdCancel, &CTovrelDlg::ConfirmQuit),
    };
    return commands;
}

bool CTovrelDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::string aboutEntry = LoadResourceString(IDS_ABOUTBOX);
    if (HasSystemMenu() && !aboutEntry.empty()) {
        AppendSystemMenuSeparator();
        AppendSystemMenuItem(IDM_ABOUTBOX, aboutEntry);
    }
    SetIcon(iconId_, true);
    SetIcon(iconId_, false);

    // Must come before the catalogue is used. This path does not call EndDialog, unlike the later
    // failures, so the dialog stays open.
    if (!IsPackageComplete(*GetResFileCtrl())) {
        // The dialog opens with an empty list; "実行" then says there is nothing to revise.
        run_.outcome = RunOutcome::kFailed;
        ShowOkMessage(IDS_PACKAGE_UNREADABLE);
        return false;
    }
    CFolderCheckCtrl& catalogue = *GetFolderCheckCtrl();
    LogPackage(catalogue, run_);
    // The callback tells the user why the system is refused, so the branch below has only to
    // record the outcome and close.
    const EnvironmentCode environment = CheckEnvironment(
        *services_.environment,
        [this](EnvironmentCode refusal) { ShowOkMessage(RefusalMessageId(refusal)); });
    LogEnvironment(environment, run_);
    if (!IsAcceptedEnvironment(environment)) {
        run_.outcome = OutcomeOfEnvironment(environment);
        EndDialog(0);
        return false;
    }
    if (CStartDialog().DoModal() == kIdCancel) {
        run_.Log("stopped by the user in the introduction");
        run_.outcome = RunOutcome::kStoppedByUser;
        EndDialog(0);
        return false;
    }
    fontList_.InsertColumn(0, LoadResourceString(IDS_FONT_LIST_HEADING), ColumnAlign::kLeft,
                           kFontListWidthPixels);
    fontList_.SetExtendedStyle(kListFullRowSelect);
    // A package can pass the completeness test and still give no target to search for; that counts
    // as a failed run.
    if (catalogue.m_targetFonts.empty()) {
        run_.outcome = RunOutcome::kFailed;
        ShowOkMessage(IDS_NO_TARGET_FONT);
        EndDialog(0);
        return false;
    }
    // SearchAndList has already shown its message. The outcome is left at its initial kDone, since
    // a system without a copy to revise is no failure.
    if (!SearchAndList(catalogue)) {
        EndDialog(0);
        return false;
    }
    Invalidate();
    return true;
}

bool CTovrelDlg::SearchAndList(CFolderCheckCtrl& catalogue) {
    CWaitDialog wait;
    wait.CreateModeless(this);
    wait.ShowWindow(true);
    wait.UpdateWindow();
    // The drive list is moved out of services_, which no longer holds one afterwards; without one,
    // the catalogue is left as it is.
    if (services_.drives) catalogue.SetDriveProvider(std::move(services_.drives));
    if (run_.log != nullptr) catalogue.SetSearchEventReport(&LogSearchEvent, run_.log);
    catalogue.SetSearchTexts(ProgramSearchTexts());
    // A search the user stopped goes on with what it found until then.
    if (catalogue.Search(&CWaitDialog::SearchStatusCallback, &wait) == 0) {
        run_.Log("search ended early (stopped, or no drive list)");
    }
    if (catalogue.m_foundFonts.empty()) {
        // The wait dialog goes before the message is shown; on the successful path it stays up
        // until the list is filled.
        wait.DestroyWindow();
        ShowOkMessage(IDS_NO_FONT_FOUND);
        return false;
    }
    for (size_t i = 0; i < catalogue.m_foundFonts.size(); ++i) {
        fontList_.InsertItem(static_cast<int>(i), catalogue.m_foundFonts[i]->filePath);
    }
    wait.DestroyWindow();
    return true;
}

void CTovrelDlg::ConfirmQuit() {
    if (RunMessageDialog<CMessageDialog>(IDS_CONFIRM_STOP_REVISION) != kIdOk) return;
    run_.Log("stopped by the user at the list of fonts found");
    // A run whose package did not load has failed, whatever the user does then.
    if (run_.outcome != RunOutcome::kFailed) run_.outcome = RunOutcome::kStoppedByUser;
    EndDialog(kIdCancel);
}

void CTovrelDlg::ReviseFoundFonts() {
    CFolderCheckCtrl& catalogue = *GetFolderCheckCtrl();
    // Returns with the dialog open and the outcome untouched, so a run that failed on its package
    // stays kFailed.
    if (catalogue.m_foundFonts.empty()) {
        ShowOkMessage(IDS_NO_FONT_TO_REVISE);
        return;
    }
    ShowWindow(false);
    CProgressDialog progress;
    progress.CreateModeless(this);
    progress.ShowWindow(true);
    progress.UpdateWindow();
    std::vector<std::string> paths;
    // Copied in the order of m_foundFonts, the same order in which SearchAndList filled the list
    // on screen.
    for (const auto& found : catalogue.m_foundFonts) paths.push_back(found->filePath);
    // A skipped font gets two lines: its result code, then the note that the copy was left alone.
    const auto logTurn = [this](const FontTurn& turn) {
        LogRevision(turn.path, turn.result, turn.atRestart, run_);
        if (turn.skipped) LogSkippedCopy(turn.path, run_);
    };
    const RevisionRun run =
        ReviseFontsInTurn(paths, ProgramResources(), catalogue,
                          &CProgressDialog::RevisionProgressCallback, &progress, logTurn);
    progress.DestroyWindow();

    // ClosingResult and ClosingPath belong together: the path names the font that ended the run
    // with this result.
    const int result = run.ClosingResult();
    const std::string message = ClosingMessage(result, run.ClosingPath(), catalogue);
    run_.Log("message: " + message);
    run_.outcome = OutcomeOfRevision(result);
    // Sent whatever the result, because fonts earlier in the list may have been revised before a
    // failure or a stop.
    BroadcastFontChange(*services_.actions);
    run_.Log("font change broadcast");
    if (result == kReviseOk) {
        RunPostRevisionActions(catalogue, *services_.actions, run_.log);
        // Replaces the kDone set above with kRestartNeeded or kRestartStarted, so a run that
        // revised its fonts does not end as plain kDone.
        OfferRestart(message);
    } else {
        CEndDialog end;
        end.SetMessageText(message);
        end.DoModal();
    }
    // Reached after a failed or stopped run as well; the base class is called directly because
    // kIdOk is routed to this method.
    CDialog::OnOK();
}

void CTovrelDlg::OfferRestart(const std::string& message) {
    // Only kForce starts out true. kPrompt replaces the value with the user's answer, and another
    // mode leaves it false, which ends as kRestartNeeded.
    bool restart = run_.restart == RestartMode::kForce;
    if (run_.restart == RestartMode::kPrompt) {
        CNormalEndDialog question;
        question.SetMessageText(message);
        restart = question.DoModal() == kIdOk;
    }
    if (!restart) {
        run_.Log("restart: not started; needed to take up the revised fonts");
        run_.outcome = RunOutcome::kRestartNeeded;
        return;
    }
    RestartSystem(*services_.actions);
    run_.Log("restart: asked for");
    run_.outcome = RunOutcome::kRestartStarted;
}

void CTovrelDlg::OnSysCommand(int commandId) {
    // Windows uses the low four bits of a system command itself, so they are masked off: 0x0012
    // becomes 0x0010 and still matches. The About command's own low four bits must therefore be
    // zero.
    if ((commandId & 0xFFF0) == IDM_ABOUTBOX) CAboutDlg().DoModal();
}

}  // namespace tovrel
