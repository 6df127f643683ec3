// The run's log: its lines, their times, and the file it appends to.
#include <gtest/gtest.h>

#include "support/FileHelpers.h"
#include "support/TempTree.h"
#include "system/RunLog.h"

namespace tovrel {
namespace {

TEST(RunLogTest, TimesInUtc) {
    // 951782400 falls on the leap day of a century year divisible by 400. 4102444800 does not fit
    // in 32 bits. -1 needs division that rounds down: truncating -1 / 86400 gives day 0 and would
    // put the time in 1970.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "1970-01-01T00:00:00Z"},          {951782400, "2000-02-29T00:00:00Z"},
        {1709251199, "2024-02-29T23:59:59Z"}, {1798761599, "2026-12-31T23:59:59Z"},
        {4102444800, "2100-01-01T00:00:00Z"}, {-1, "1969-12-31T23:59:59Z"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatUtcTime(seconds), text) << seconds;
}

TEST(RunLogTest, EveryEventOnOneLine) {
    // A CR LF pair becomes one space, as does a lone CR or LF, so the two pairs in the second case
    // leave two spaces. A break at the end leaves a trailing space.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"a\r\n\r\nb", "a  b"},
        {"a\nb\rc", "a b c"},
        {"末尾\r\n", "末尾 "},
    };
    for (const auto& [text, line] : cases) EXPECT_EQ(OneLine(text), line) << text;
}

TEST(RunLogTest, AppendsTimedLinesAcrossRuns) {
    CTempTree tree;
    const std::string path = tree.WriteFile("logs/tovrel.log", "earlier run\n");
    // A new CRunLog for each event stands for a new run. It is destroyed before the next one opens
    // the file and before the text is read back.
    for (const char* event : {"start", "message: 二行の\r\n文"}) {
        CRunLog log;
        ASSERT_TRUE(log.Open(path));
        log.Write(event);
    }
    const std::string text = ReadTestText(path);
    ASSERT_TRUE(text.starts_with("earlier run\n")) << text;
    // "earlier run" and its newline take 12 bytes.
    const std::string added = text.substr(12);
    // Each line starts with 21 bytes: 20 for a time such as 1970-01-01T00:00:00Z and one space.
    // The time itself follows the clock, so only its length and its final Z are checked.
    ASSERT_EQ(added.size(), 2 * 21 + std::string("start\nmessage: 二行の 文\n").size()) << text;
    EXPECT_EQ(added.substr(20, 7), " start\n");
    EXPECT_TRUE(added.ends_with("Z message: 二行の 文\n")) << added;

    CRunLog closed;
    closed.Write("nowhere");
    EXPECT_FALSE(closed.IsOpen());
    CRunLog inMissingFolder;
    EXPECT_FALSE(inMissingFolder.Open(tree.Path("missing/tovrel.log")));
    CRunLog onAFolder;
    EXPECT_FALSE(onAFolder.Open(tree.Path("logs")));
}

TEST(RunLogTest, SearchEventsAsLines) {
    const std::string font = "/srv/fonts/ExampleSans-Regular.otf";
    struct Case {
        SearchEventKind kind;
        std::string path;
        // Its meaning depends on the kind: a remark on a drive, the name of a font taken, or the
        // reason for a refusal.
        std::string detail;
        std::string line;
    };
    const Case cases[] = {
        {SearchEventKind::kDriveListed, "/mnt/", "not fixed", "drive: /mnt/ (not fixed)"},
        {SearchEventKind::kDriveSearched, "/", "", "search drive: /"},
        {SearchEventKind::kFontPlaceSearched, "/usr/share/fonts/", "",
         "search font folder: /usr/share/fonts/"},
        {SearchEventKind::kFileTaken, font, "ExampleSans-Regular",
         "found: " + font + " (ExampleSans-Regular): to revise"},
        {SearchEventKind::kFileRefused, font, "unreadable or empty",
         "not taken: " + font + ": unreadable or empty"},
        {SearchEventKind::kFileSeenBefore, font, "",
         "not taken: " + font + ": the same file as one examined before"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeSearchEvent(SearchEvent{c.kind, c.path, c.detail}), c.line);
    }
}

}  // namespace
}  // namespace tovrel
