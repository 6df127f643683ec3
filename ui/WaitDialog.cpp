/*
 * Each search report pumps messages before the stop question, so a click already waiting is
 * answered by that same report.
 */
#include "ui/WaitDialog.h"

#include "ui/toolkit/DataExchange.h"
#include "ui/toolkit/MessagePump.h"

namespace tovrel {

int CWaitDialog::ShowSearchStatus(const std::string& text) {
    ShowIfHidden();
    PumpMessages();
    ConfirmPendingStop();
    statusText = text;
    UpdateData(false);
    return StopAnswer();
}

int CWaitDialog::SearchStatusCallback(const char* text, void* context) {
    // Without a dialog nobody can stop the search, so the answer is 0 and it goes on.
    if (context == nullptr) return 0;
    return static_cast<CWaitDialog*>(context)->ShowSearchStatus(text == nullptr ? "" : text);
}

void CWaitDialog::DoDataExchange(CDataExchange& exchange) {
    ExchangeText(exchange, IDC_SEARCH_STATUS, statusText);
}

}  // namespace tovrel
