/*
 * Turns each progress report into one synchronous update of the dialog and hands the user's
 * decision back as the return value. The static callback recovers the dialog from its context
 * pointer, and a click delivered by the pump at the start of a report is settled before that
 * report returns.
 */
#include "ui/ProgressDialog.h"

#include "ui/toolkit/DataExchange.h"
#include "ui/toolkit/MessagePump.h"
#include "ui/toolkit/Sleep.h"

namespace tovrel {

namespace {

// "%d%%": 37 gives "37%".
std::string Percent(int value) {
    return std::to_string(value) + "%";
}

// Paid on every report, so 1000 reports add at least a second to a run.
constexpr int kReportPauseMilliseconds = 1;
constexpr int kFullBarsPauseMilliseconds = 1000;

}  // namespace

int CProgressDialog::ShowProgress(int overallPercent, int currentPercent,
                                  const std::string& headline, const std::string& stepText) {
    ShowIfHidden();
    PumpMessages();
    overallBar_.SetPos(overallPercent);
    currentBar_.SetPos(currentPercent);
    overallPercent_.SetText(Percent(overallPercent));
    overallPercent_.UpdateWindow();
    currentPercent_.SetText(Percent(currentPercent));
    currentPercent_.UpdateWindow();
    headline_.SetText(headline);
    stepText_.SetText(stepText);
    SleepMilliseconds(kReportPauseMilliseconds);
    UpdateData(false);
    // Must follow the pump and precede the return, so that a click delivered by this report
    // already counts in its answer.
    ConfirmPendingStop();
    // Both have to be full: a font finished at 100 while the whole run stands at 50 gets no long
    // pause.
    if (overallPercent == 100 && currentPercent == 100) {
        // The whole last state on the screen, not only the percentages, for the pause to show.
        UpdateWindow();
        SleepMilliseconds(kFullBarsPauseMilliseconds);
    }
    return StopAnswer();
}

int CProgressDialog::RevisionProgressCallback(int overallPercent, int currentPercent,
                                              const char* headline, const char* stepText,
                                              void* context) {
    // Without a dialog nobody can ask for a stop, so the answer is to go on.
    if (context == nullptr) return 0;
    // Null texts become empty ones, since a std::string must not be built from a null pointer.
    return static_cast<CProgressDialog*>(context)->ShowProgress(
        overallPercent, currentPercent, headline == nullptr ? "" : headline,
        stepText == nullptr ? "" : stepText);
}

void CProgressDialog::DoDataExchange(CDataExchange& exchange) {
    ExchangeControl(exchange, IDC_HEADLINE, headline_);
    ExchangeControl(exchange, IDC_OVERALL_PROGRESS, overallBar_);
    ExchangeControl(exchange, IDC_STEP_TEXT, stepText_);
    ExchangeControl(exchange, IDC_CURRENT_PROGRESS, currentBar_);
    ExchangeControl(exchange, IDC_OVERALL_PERCENT, overallPercent_);
    ExchangeControl(exchange, IDC_CURRENT_PERCENT, currentPercent_);
}

}  // namespace tovrel
