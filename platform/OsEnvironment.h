#pragma once
// What the start-up checks ask of the system: its version and whether the user has
// administrator rights.

#include <memory>
#include <optional>

namespace tovrel {

// Platform ids of a version record: the system's values for Windows, and one of ours for the
// POSIX systems.
inline constexpr int kPlatformWin32s = 0;        // Win32s on 16-bit Windows
inline constexpr int kPlatformWin32Windows = 1;  // Windows 95, 98, Me
inline constexpr int kPlatformWin32Nt = 2;       // the NT line
inline constexpr int kPlatformPosix = 0x4C58;    // a POSIX system that answered uname (Linux)

struct OsVersionRecord {
    int platformId = 0;
    unsigned majorVersion = 0;
    unsigned minorVersion = 0;
};

class COsEnvironment {
  public:
    virtual ~COsEnvironment() = default;

    // The system's version; nothing when the query fails.
    virtual std::optional<OsVersionRecord> QueryOsVersion() const = 0;

    // True when the user the program runs as is an administrator: effective user id 0 on
    // POSIX, a member of the local Administrators group on Windows. Any failure answers false.
    virtual bool IsAdministrator() const = 0;
};

// The environment of the running system.
std::unique_ptr<COsEnvironment> CreateSystemOsEnvironment();

}  // namespace tovrel
