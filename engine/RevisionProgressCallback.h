#pragma once
// How the engine reports the progress of one font's revision. `overallPercent` covers the whole
// run of `total` fonts, `currentPercent` the current font; `headline` and `stepText` are UTF-8
// texts for the user, valid only during the call; `context` is the caller's, passed through.
// Answers nonzero when the user has confirmed a stop.

#include <string_view>

namespace tovrel {
using RevisionProgressCallback = int (*)(int overallPercent, int currentPercent,
                                         const char* headline, const char* stepText, void* context);

// The texts of the reports, in the user's language. The engine holds none of its own: the
// program gives it these from its string table (resources/ReportTexts.h); without them the
// reports carry empty texts. Each holds "%s" at most once.
struct RevisionTexts {
    std::string_view headline;  // "%s": the installed file's full path
    // The steps; "%s": the installed file's name without folder and extension.
    std::string_view opening;
    std::string_view reading;
    std::string_view tablesRead;
    std::string_view writingSerial;
    std::string_view checkSums;
    std::string_view creating;
    std::string_view copying;
};

// One step's text among the RevisionTexts.
using RevisionStep = std::string_view RevisionTexts::*;

}  // namespace tovrel
