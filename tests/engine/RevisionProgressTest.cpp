/*
 * Checks the numbers and texts a progress report carries, without revising a font. One test scales
 * a font's own percents to the share it has among several; the others send reports through a
 * callback and look at the text, the percents and the stop answer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/RevisionProgress.h"
#include "resources/ReportTexts.h"
#include "support/ProgressRecorder.h"

namespace tovrel {

namespace {

const int kReportPercents[] = {10, 20, 30, 40, 55, 65, 75, 90, 100};

std::vector<int> OverallPercents(int total, int index) {
    std::vector<int> overall;
    for (int percent : kReportPercents) {
        overall.push_back(CRevisionProgress::OverallPercent(percent, total, index));
    }
    return overall;
}

}  // namespace

// The rounding is part of what is expected: the third of three fonts at 40 gives 79, though 240 /
// 3 is 80, and the seventh of seven at 10 gives 86, though 610 / 7 is 87. A simpler formula would
// fail these rows.
TEST(RevisionProgressTest, OverallPercentOfEveryReport) {
    const struct {
        int total;
        int index;
        std::vector<int> expected;
    } cases[] = {
        {1, 0, {10, 20, 30, 40, 55, 65, 75, 90, 100}},
        // Third of three: the last report is 99, where single-precision addition gives 100.
        {3, 2, {69, 72, 76, 79, 84, 87, 91, 96, 99}},
        {3, 0, {3, 6, 10, 13, 18, 21, 25, 30, 33}},
        {2, 1, {55, 60, 65, 70, 77, 82, 87, 95, 100}},
        {7, 6, {86, 87, 89, 90, 92, 94, 95, 98, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.total);
        EXPECT_EQ(OverallPercents(c.total, c.index), c.expected);
    }
}

TEST(RevisionProgressTest, ReportsHeadlineWithPathAndStepWithFileStem) {
    // The recorder asks to stop at 55 only. Report passes that answer on and keeps no memory of
    // it, so the report at 100 is still delivered and answers false.
    CProgressRecorder recorder(55);
    CRevisionProgress progress("/usr/share/fonts/A.b-Regular.otf", ProgramRevisionTexts(),
                               &CProgressRecorder::Callback, &recorder, 3, 2);
    EXPECT_FALSE(progress.Report(40, &RevisionTexts::opening));
    EXPECT_TRUE(progress.Report(55, &RevisionTexts::reading));
    EXPECT_FALSE(progress.Report(100, &RevisionTexts::copying));

    ASSERT_EQ(recorder.reports.size(), 3u);
    for (const RecordedReport& report : recorder.reports) {
        EXPECT_EQ(report.headline, "/usr/share/fonts/A.b-Regular.otfの改訂をしています。");
    }
    // Only the last extension is removed, so the dot inside "A.b-Regular" stays.
    EXPECT_EQ(recorder.reports[0].stepText, "A.b-Regularのファイルをオープンしています。");
    EXPECT_EQ(recorder.reports[0].overallPercent, 79);
    EXPECT_EQ(recorder.reports[1].stepText, "A.b-Regularのファイルを読み込んでいます。");
    EXPECT_EQ(recorder.reports[2].stepText, "テンポラリフォルダからファイルをコピーしています。");
    EXPECT_EQ(recorder.reports[2].overallPercent, 99);
}

TEST(RevisionProgressTest, WithoutCallbackNothingStops) {
    // Without a callback nobody can ask for a stop, so Report must answer false and not call
    // through the null pointer.
    CRevisionProgress progress("/f.otf", ProgramRevisionTexts(), nullptr, nullptr, 1, 0);
    EXPECT_FALSE(progress.Report(10, &RevisionTexts::opening));
}

}  // namespace tovrel
