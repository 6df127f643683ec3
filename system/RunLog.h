#pragma once
// The run's log, for an administrator who reads afterwards what happened on a machine: one line
// per event, each beginning with its time in UTC, appended in UTF-8 to the file named on the
// command line. It holds paths, names and results, nothing else. The flow reports to it; the
// search reports through its event callback (LogSearchEvent). A log that is not open takes
// every line and writes none.

#include <cstdint>
#include <string>
#include <string_view>

#include "discovery/SearchEvent.h"
#include "platform/WritableFile.h"

namespace tovrel {

class CRunLog {
  public:
    CRunLog() = default;
    CRunLog(const CRunLog&) = delete;
    CRunLog& operator=(const CRunLog&) = delete;

    // Opens the file at `path` to append to (made when missing; never through a link). False
    // when it cannot be opened so.
    [[nodiscard]] bool Open(const std::string& path);
    bool IsOpen() const { return file_.IsOpen(); }

    // Appends "<time> <event>" as one line; a line break inside `event` becomes a space.
    void Write(std::string_view event);

  private:
    CWritableFile file_;
};

// `seconds` since 1970-01-01 00:00:00 UTC as "YYYY-MM-DDTHH:MM:SSZ".
std::string FormatUtcTime(int64_t seconds);

// `text` on one line: each CR LF, CR or LF becomes one space.
std::string OneLine(std::string_view text);

// The log line of a search event.
std::string DescribeSearchEvent(const SearchEvent& event);

// A SearchEventCallback that writes each event to the CRunLog `context`.
void LogSearchEvent(const SearchEvent& event, void* context);

}  // namespace tovrel
