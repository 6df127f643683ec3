/*
 * Pins down how an OS version record and the administrator flag turn into an EnvironmentCode, and
 * which codes reach the user as a refusal. The first two tests run tables of cases through
 * CFakeOsEnvironment, built from each case's own values; the last one asks the real system.
 * ClassifyOsVersion judges the version alone, while CheckEnvironment adds the administrator check
 * and hands a refusal to a callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/OsEnvironment.h"
#include "support/FakeSystem.h"
#include "system/EnvironmentChecks.h"

namespace tovrel {
namespace {

TEST(EnvironmentChecksTest, ClassifiesEveryVersion) {
    struct Case {
        const char* name;
        std::optional<OsVersionRecord> version;
        EnvironmentCode expected;
    };
    // The cases sit on both sides of each boundary. On NT, 4.0 is too old, 5.0 unsupported, 5.1
    // and 5.2 the XP generation, 5.3 unsupported again, and 6.0 current. No single "older than"
    // comparison gives this. The platform counts as well: 6.0 on platform 3 is unsupported, while
    // 2.6 on POSIX is current.
    const Case cases[] = {
        {"query failed", std::nullopt, EnvironmentCode::kOsQueryFailed},
        {"Win32s", OsVersionRecord{kPlatformWin32s, 3, 10}, EnvironmentCode::kOsTooOld},
        {"95", OsVersionRecord{kPlatformWin32Windows, 4, 0}, EnvironmentCode::kOsTooOld},
        {"98", OsVersionRecord{kPlatformWin32Windows, 4, 10}, EnvironmentCode::kOsTooOld},
        {"Me", OsVersionRecord{kPlatformWin32Windows, 4, 90}, EnvironmentCode::kOsTooOld},
        {"9x other", OsVersionRecord{kPlatformWin32Windows, 4, 3}, EnvironmentCode::kOsUnsupported},
        {"NT 3.51", OsVersionRecord{kPlatformWin32Nt, 3, 51}, EnvironmentCode::kOsTooOld},
        {"NT 4.0", OsVersionRecord{kPlatformWin32Nt, 4, 0}, EnvironmentCode::kOsTooOld},
        {"2000", OsVersionRecord{kPlatformWin32Nt, 5, 0}, EnvironmentCode::kOsUnsupported},
        {"XP", OsVersionRecord{kPlatformWin32Nt, 5, 1}, EnvironmentCode::kOsXpGeneration},
        {"2003", OsVersionRecord{kPlatformWin32Nt, 5, 2}, EnvironmentCode::kOsXpGeneration},
        {"5.3", OsVersionRecord{kPlatformWin32Nt, 5, 3}, EnvironmentCode::kOsUnsupported},
        {"Vista", OsVersionRecord{kPlatformWin32Nt, 6, 0}, EnvironmentCode::kOsCurrent},
        {"7", OsVersionRecord{kPlatformWin32Nt, 6, 1}, EnvironmentCode::kOsCurrent},
        {"8", OsVersionRecord{kPlatformWin32Nt, 6, 2}, EnvironmentCode::kOsCurrent},
        {"10", OsVersionRecord{kPlatformWin32Nt, 10, 0}, EnvironmentCode::kOsCurrent},
        {"CE", OsVersionRecord{3, 6, 0}, EnvironmentCode::kOsUnsupported},
        {"Linux", OsVersionRecord{kPlatformPosix, 6, 1}, EnvironmentCode::kOsCurrent},
        {"Linux 2.6", OsVersionRecord{kPlatformPosix, 2, 6}, EnvironmentCode::kOsCurrent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyOsVersion(CFakeOsEnvironment(c.version)), c.expected);
    }
}

TEST(EnvironmentChecksTest, ShowsAtMostOneMessage) {
    struct Case {
        const char* name;
        std::optional<OsVersionRecord> version;
        bool administrator;
        EnvironmentCode expected;
        std::vector<EnvironmentCode> shown;
    };
    // The 98 case fails on both counts, yet only kOsTooOld is expected: the version is judged
    // before the rights, and one refusal ends the check.
    const Case cases[] = {
        {"query failed",
         std::nullopt,
         true,
         EnvironmentCode::kOsQueryFailed,
         {EnvironmentCode::kOsQueryFailed}},
        {"98, not administrator",
         OsVersionRecord{kPlatformWin32Windows, 4, 10},
         false,
         EnvironmentCode::kOsTooOld,
         {EnvironmentCode::kOsTooOld}},
        {"2000",
         OsVersionRecord{kPlatformWin32Nt, 5, 0},
         true,
         EnvironmentCode::kOsUnsupported,
         {EnvironmentCode::kOsUnsupported}},
        {"XP, administrator",
         OsVersionRecord{kPlatformWin32Nt, 5, 1},
         true,
         EnvironmentCode::kOsXpGeneration,
         {}},
        {"Linux, administrator",
         OsVersionRecord{kPlatformPosix, 6, 1},
         true,
         EnvironmentCode::kOsCurrent,
         {}},
        {"Linux, not administrator",
         OsVersionRecord{kPlatformPosix, 6, 1},
         false,
         EnvironmentCode::kNotAdministrator,
         {EnvironmentCode::kNotAdministrator}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that a code shown for one case cannot be counted in the
        // next.
        std::vector<EnvironmentCode> shown;
        EXPECT_EQ(CheckEnvironment(CFakeOsEnvironment(c.version, c.administrator),
                                   [&](EnvironmentCode refusal) { shown.push_back(refusal); }),
                  c.expected);
        EXPECT_EQ(shown, c.shown);
        // Ties the predicate to the messages: a code is accepted exactly when its case shows
        // nothing.
        EXPECT_EQ(IsAcceptedEnvironment(c.expected), c.shown.empty());
    }
}

// Depends on the machine that runs it: an XP-generation system would fail here, although the table
// above accepts that code. Administrator rights play no part.
TEST(EnvironmentChecksTest, ThisSystemIsAccepted) {
    std::unique_ptr<COsEnvironment> system = CreateSystemOsEnvironment();
    EXPECT_EQ(ClassifyOsVersion(*system), EnvironmentCode::kOsCurrent);
}

}  // namespace
}  // namespace tovrel
