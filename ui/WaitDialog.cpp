#include "ui/WaitDialog.h"

#include "ui/StopRequest.h"
#include "ui/toolkit/DataExchange.h"
#include "ui/toolkit/MessagePump.h"

namespace tovrel {

int CWaitDialog::ShowSearchStatus(const std::string& text) {
    if (!IsWindowVisible()) ShowWindow(true);
    PumpMessages();
    ConfirmStopRequest(IDS_CONFIRM_STOP_SEARCH, &cancelRequested, &stopConfirmed_);
    statusText = text;
    UpdateData(false);
    return cancelRequested != 0 ? 1 : 0;
}

int CWaitDialog::SearchStatusCallback(const char* statusText, void* context) {
    if (context == nullptr) return 0;
    return static_cast<CWaitDialog*>(context)->ShowSearchStatus(statusText == nullptr ? ""
                                                                                      : statusText);
}

void CWaitDialog::DoDataExchange(CDataExchange& exchange) {
    ExchangeText(exchange, IDC_SEARCH_STATUS, statusText);
}

bool CWaitDialog::PreTranslateMessage(const DialogMessage& message) {
    return IsEnterOrEscape(message) || CDialog::PreTranslateMessage(message);
}

std::span<const CommandEntry> CWaitDialog::Commands() const {
    static const CommandEntry commands[] = {
        OnCommandId(IDC_STOP_SEARCH, &CWaitDialog::OnStopClicked)};
    return commands;
}

}  // namespace tovrel
