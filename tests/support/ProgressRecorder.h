#pragma once
// A RevisionProgressCallback for tests: records every report and asks to stop at a chosen one.

#include <string>
#include <vector>

namespace tovrel {

struct RecordedReport {
    int overallPercent = 0;
    int currentPercent = 0;
    std::string headline;
    std::string stepText;
};

class CProgressRecorder {
  public:
    // Asks to stop at the report whose currentPercent is `percent` (never when -1).
    explicit CProgressRecorder(int stopAtPercent = -1) : stopAt_(stopAtPercent) {}

    // The callback; `context` must point at a CProgressRecorder.
    static int Callback(int overallPercent, int currentPercent, const char* headline,
                        const char* stepText, void* context);

    // The currentPercent of every report, in order.
    std::vector<int> Percents() const;

    std::vector<RecordedReport> reports;

  private:
    int stopAt_;
};

}  // namespace tovrel
