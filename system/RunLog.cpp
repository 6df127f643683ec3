/*
 * Turns the events of a run into single lines of text and appends them to a file. A search event
 * goes from LogSearchEvent through DescribeSearchEvent to CRunLog::Write, which puts the time in
 * front and flattens line breaks, so one call gives one line. The date comes from integer
 * arithmetic alone, without the C library's calendar functions.
 */
#include "system/RunLog.h"

#include <cstdio>

#include "platform/Clock.h"

namespace tovrel {

bool CRunLog::Open(const std::string& path) {
    return file_.OpenForAppend(path);
}

void CRunLog::Write(std::string_view event) {
    if (!IsOpen()) return;
    const std::string line = FormatUtcTime(CurrentTimeSeconds()) + " " + OneLine(event) + "\n";
    // A log that cannot be written must not stop the run it records.
    (void)file_.Write(reinterpret_cast<const uint8_t*>(line.data()), line.size());
}

std::string FormatUtcTime(int64_t seconds) {
    // Days since 1970-01-01 to a civil date, in 400-year eras starting on 1 March.
    int64_t days = seconds / 86400, rest = seconds % 86400;
    // Division rounds toward zero, so a time before 1970 leaves a negative rest. -1 gives day 0,
    // rest -1, which becomes day -1, rest 86399: 1969-12-31T23:59:59Z.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counts from 1 March of year 0 instead, so that a leap day is the last day of its year. Day 0
    // becomes 719468: era 4, day of era 135080, year of era 369, day of year 306.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months from March repeat a pattern of 153 days in five. Day of year 306 gives month 10, day
    // 1: January, which belongs to the next calendar year, 1600 + 369 + 1 = 1970.
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[128];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}

std::string OneLine(std::string_view text) {
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            line += ' ';
            // Skips the LF of a CR LF pair, so "a\r\nb" has one space, while "a\n\rb" has two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += text[i];
        }
    }
    return line;
}

std::string DescribeSearchEvent(const SearchEvent& event) {
    switch (event.kind) {
        case SearchEventKind::kDriveListed:
            return "drive: " + event.path + " (" + event.detail + ")";
        case SearchEventKind::kDriveSearched:
            return "search drive: " + event.path;
        case SearchEventKind::kFontPlaceSearched:
            return "search font folder: " + event.path;
        case SearchEventKind::kFileTaken:
            return "found: " + event.path + " (" + event.detail + "): to revise";
        case SearchEventKind::kFileRefused:
            return "not taken: " + event.path + ": " + event.detail;
        case SearchEventKind::kFileSeenBefore:
            return "not taken: " + event.path + ": the same file as one examined before";
        case SearchEventKind::kDownloadCopyFound:
            return "download copy: " + event.path + ": deleted after a successful revision";
    }
    // Reached only by a kind that has no case above.
    return "search: " + event.path;
}

void LogSearchEvent(const SearchEvent& event, void* context) {
    static_cast<CRunLog*>(context)->Write(DescribeSearchEvent(event));
}

}  // namespace tovrel
