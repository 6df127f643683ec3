/*
 * Answers two questions about the running system: the first two numbers of the kernel release, and
 * whether the process has root's rights.
 */
#include "platform/OsEnvironment.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>

namespace tovrel {

namespace {

class CPosixOsEnvironment : public COsEnvironment {
  public:
    std::optional<OsVersionRecord> QueryOsVersion() const override {
        struct utsname names {};
        if (uname(&names) != 0) return std::nullopt;
        OsVersionRecord record;
        record.platformId = kPlatformPosix;
        // The kernel release, "6.1.0-18-amd64": its first two numbers, 0 where missing.
        std::sscanf(names.release, "%u.%u", &record.majorVersion, &record.minorVersion);
        return record;
    }

    // The effective user decides, so a set-user-ID root program counts as administrator whoever
    // started it.
    bool IsAdministrator() const override { return geteuid() == 0; }
};

}  // namespace

std::unique_ptr<COsEnvironment> CreateSystemOsEnvironment() {
    return std::make_unique<CPosixOsEnvironment>();
}

}  // namespace tovrel
