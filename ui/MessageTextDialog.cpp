/*
 * Runs the base initialisation first, then puts the stored message into the control whose id the
 * derived dialog chose.
 */
#include "ui/MessageTextDialog.h"

#include "ui/toolkit/DataExchange.h"

namespace tovrel {

void CMessageTextDialog::DoDataExchange(CDataExchange& exchange) {
    ExchangeControl(exchange, textControlId_, textControl_);
}

bool CMessageTextDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    textControl_.SetText(messageText);
    return true;
}

}  // namespace tovrel
