#include "ui/TovrelDlg.h"

#include "discovery/FolderCheckCtrl.h"
#include "engine/OpenTypeManager.h"
#include "engine/RevisionResult.h"
#include "package/ResFileCtrl.h"
#include "platform/PathNames.h"
#include "platform/ProgramResources.h"
#include "system/EnvironmentChecks.h"
#include "system/PostRevisionActions.h"
#include "ui/AboutDlg.h"
#include "ui/EndDialog.h"
#include "ui/MessageDialog.h"
#include "ui/NormalEndDialog.h"
#include "ui/OKDialog.h"
#include "ui/ProgressDialog.h"
#include "ui/StartDialog.h"
#include "ui/WaitDialog.h"
#include "ui/toolkit/DataExchange.h"

namespace tovrel {

namespace {

constexpr const char* kFontListHeading = "フォント名";
constexpr int kFontListWidthPixels = 600;

// The manifest declares its font count and every entry loaded.
bool IsPackageComplete(const CResFileCtrl& manifest) {
    return manifest.m_maxNum != 0 && manifest.m_count != 0 && manifest.m_maxNum == manifest.m_count;
}

void ShowOkMessage(int stringId) {
    RunMessageDialog<COKDialog>(stringId);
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

CTovrelDlg::CTovrelDlg(SystemServices& services) : CDialog(IDD), services_(services) {}

CTovrelDlg::~CTovrelDlg() {
    ReleaseFolderCheckCtrl();
    ReleaseResFileCtrl();
}

void CTovrelDlg::DoDataExchange(CDataExchange& exchange) {
    CDialog::DoDataExchange(exchange);
    ExchangeControl(exchange, IDC_FONT_LIST, m_fontList);
}

std::span<const CommandEntry> CTovrelDlg::Commands() const {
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
    SetIcon(m_iconId, true);
    SetIcon(m_iconId, false);

    if (!IsPackageComplete(*GetResFileCtrl())) {
        // The dialog opens with an empty list; "実行" then says there is nothing to revise.
        ShowOkMessage(IDS_PACKAGE_UNREADABLE);
        return false;
    }
    CFolderCheckCtrl& catalogue = *GetFolderCheckCtrl();
    if (!IsAcceptedEnvironment(CheckEnvironment(*services_.environment, ShowOkMessage))) {
        EndDialog(0);
        return false;
    }
    if (CStartDialog().DoModal() == kIdCancel) {
        EndDialog(0);
        return false;
    }
    m_fontList.InsertColumn(0, kFontListHeading, ColumnAlign::kLeft, kFontListWidthPixels);
    m_fontList.SetExtendedStyle(kListFullRowSelect);
    if (catalogue.m_targetFonts.empty()) {
        ShowOkMessage(IDS_NO_TARGET_FONT);
        EndDialog(0);
        return false;
    }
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
    if (services_.drives) catalogue.SetDriveProvider(std::move(services_.drives));
    // A search the user stopped goes on with what it found until then.
    (void)catalogue.Search(&CWaitDialog::SearchStatusCallback, &wait);
    if (catalogue.m_foundFonts.empty()) {
        wait.DestroyWindow();
        ShowOkMessage(IDS_NO_FONT_FOUND);
        return false;
    }
    for (size_t i = 0; i < catalogue.m_foundFonts.size(); ++i) {
        m_fontList.InsertItem(static_cast<int>(i), catalogue.m_foundFonts[i]->filePath);
    }
    wait.DestroyWindow();
    return true;
}

void CTovrelDlg::ConfirmQuit() {
    if (RunMessageDialog<CMessageDialog>(IDS_CONFIRM_STOP_REVISION) == kIdOk) EndDialog(kIdCancel);
}

void CTovrelDlg::ReviseFoundFonts() {
    CFolderCheckCtrl& catalogue = *GetFolderCheckCtrl();
    if (catalogue.m_foundFonts.empty()) {
        ShowOkMessage(IDS_NO_FONT_TO_REVISE);
        return;
    }
    ShowWindow(false);
    CProgressDialog progress;
    progress.CreateModeless(this);
    progress.ShowWindow(true);
    progress.UpdateWindow();
    const int total = static_cast<int>(catalogue.m_foundFonts.size());
    int result = kReviseOk;
    std::string failedPath;
    for (int i = 0; i < total && result == kReviseOk; ++i) {
        const std::string& path = catalogue.m_foundFonts[static_cast<size_t>(i)]->filePath;
        COpenTypeManager manager(ProgramResources(), catalogue);
        result = manager.ReviseFont(path, &CProgressDialog::RevisionProgressCallback, &progress,
                                    total, i);
        if (result != kReviseOk) failedPath = path;
    }
    progress.DestroyWindow();

    const std::string message = ClosingMessage(result, failedPath, catalogue);
    BroadcastFontChange(*services_.actions);
    if (result == kReviseOk) {
        RunPostRevisionActions(catalogue, *services_.actions);
        CNormalEndDialog restart;
        restart.SetMessageText(message);
        if (restart.DoModal() == kIdOk) RestartSystem(*services_.actions);
    } else {
        CEndDialog end;
        end.SetMessageText(message);
        end.DoModal();
    }
    CDialog::OnOK();
}

void CTovrelDlg::OnSysCommand(int commandId) {
    if ((commandId & 0xFFF0) == IDM_ABOUTBOX) CAboutDlg().DoModal();
}

}  // namespace tovrel
