/*
 * Decides whether the program may start on this system and for this user. The version is
 * classified first, by platform family because the same numbers mean different systems in each,
 * and the user's rights are asked for only once the system is accepted. The first refusal goes to
 * the callback and is also the result.
 */
#include "system/EnvironmentChecks.h"

namespace tovrel {

namespace {

// For example, 4.0 is too old, 5.0 unsupported, 5.1 the XP generation, and 6.1 or 10.0 current.
EnvironmentCode ClassifyNt(const OsVersionRecord& version) {
    if (version.majorVersion <= 4) return EnvironmentCode::kOsTooOld;
    if (version.majorVersion == 5) {
        return version.minorVersion == 1 || version.minorVersion == 2
                   ? EnvironmentCode::kOsXpGeneration
                   : EnvironmentCode::kOsUnsupported;
    }
    return EnvironmentCode::kOsCurrent;
}

// Minor versions 0, 10 and 90 are Windows 95, 98 and Me.
EnvironmentCode ClassifyWindows9x(const OsVersionRecord& version) {
    const bool known =
        version.majorVersion == 4 &&
        (version.minorVersion == 0 || version.minorVersion == 10 || version.minorVersion == 90);
    return known ? EnvironmentCode::kOsTooOld : EnvironmentCode::kOsUnsupported;
}

}  // namespace

bool IsAcceptedEnvironment(EnvironmentCode code) {
    return code == EnvironmentCode::kOsXpGeneration || code == EnvironmentCode::kOsCurrent;
}

EnvironmentCode ClassifyOsVersion(const COsEnvironment& environment) {
    std::optional<OsVersionRecord> version = environment.QueryOsVersion();
    if (!version) return EnvironmentCode::kOsQueryFailed;
    switch (version->platformId) {
        case kPlatformWin32s:
            return EnvironmentCode::kOsTooOld;
        case kPlatformWin32Windows:
            return ClassifyWindows9x(*version);
        case kPlatformWin32Nt:
            return ClassifyNt(*version);
        case kPlatformPosix:
            // The version numbers play no part here.
            return EnvironmentCode::kOsCurrent;
        default:
            return EnvironmentCode::kOsUnsupported;
    }
}

bool IsAdministrator(const COsEnvironment& environment) {
    return environment.IsAdministrator();
}

EnvironmentCode CheckEnvironment(const COsEnvironment& environment,
                                 const ShowRefusalFunction& showRefusal) {
    const EnvironmentCode code = ClassifyOsVersion(environment);
    if (!IsAcceptedEnvironment(code)) {
        showRefusal(code);
        return code;
    }
    // Returns the system's class, so the caller can still tell the two accepted generations apart.
    if (IsAdministrator(environment)) return code;
    showRefusal(EnvironmentCode::kNotAdministrator);
    return EnvironmentCode::kNotAdministrator;
}

}  // namespace tovrel
