#pragma once
// The start-up checks that run before any font is touched: a supported system and a user with
// administrator rights.

#include <functional>

#include "platform/OsEnvironment.h"

namespace tovrel {

// The answers of ClassifyOsVersion and CheckEnvironment. The program goes on only with
// kOsXpGeneration or kOsCurrent.
enum class EnvironmentCode : int {
    kOsXpGeneration = 6,       // Windows NT 5.1 and 5.2
    kOsCurrent = 7,            // Windows NT 6.0 and later; Linux
    kOsQueryFailed = 1000,     // the version query failed
    kOsTooOld = 1001,          // Win32s, Windows 95, 98, Me, Windows NT up to 4.0
    kOsUnsupported = 1002,     // any other system, including Windows 2000
    kNotAdministrator = 1005,  // accepted system, but the user is not an administrator
};

// Whether the program may go on with `code`.
bool IsAcceptedEnvironment(EnvironmentCode code);

// The class of the system `environment` reports.
EnvironmentCode ClassifyOsVersion(const COsEnvironment& environment);

// True when the user has administrator rights.
bool IsAdministrator(const COsEnvironment& environment);

// Tells the user why the program cannot go on with `refusal` (the caller chooses the message)
// and returns when it was answered.
using ShowRefusalFunction = std::function<void(EnvironmentCode refusal)>;

// Classifies the system, then checks the user's rights, and answers the code. A refused system
// (kOsQueryFailed, kOsTooOld, kOsUnsupported), or a user without administrator rights on an
// accepted one (kNotAdministrator), is shown with that code; at most one is shown.
EnvironmentCode CheckEnvironment(const COsEnvironment& environment,
                                 const ShowRefusalFunction& showRefusal);

}  // namespace tovrel
