/*
 * Keeps each progress report in `reports` and answers with the stop request, so a test can check
 * the sequence afterwards.
 */
#include "support/ProgressRecorder.h"

namespace tovrel {

int CProgressRecorder::Callback(int overallPercent, int currentPercent, const char* headline,
                                const char* stepText, void* context) {
    auto* recorder = static_cast<CProgressRecorder*>(context);
    recorder->reports.push_back({overallPercent, currentPercent, headline, stepText});
    // With stopAt_ 50, the report of 50 is recorded first and then answers 1.
    return currentPercent == recorder->stopAt_ ? 1 : 0;
}

std::vector<int> CProgressRecorder::Percents() const {
    std::vector<int> percents;
    for (const RecordedReport& report : reports) percents.push_back(report.currentPercent);
    return percents;
}

}  // namespace tovrel
